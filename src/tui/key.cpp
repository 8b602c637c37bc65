/*
 * Builds readable names for key events. describe writes the set modifiers as a prefix, then
 * describe_code names the key kind. Characters go to describe_char, which uses utf8proc to decide
 * whether a character is shown as itself or as its code point.
 */
#include "tui/key.hpp"

#include <utf8proc.h>

#include <array>
#include <cstdio>

namespace dyx::tui {
namespace {

// Space gets a name because a bare space would read as nothing. Other valid code points outside
// the Cc and Cn categories are returned as their UTF-8 bytes.
std::string describe_char(char32_t ch) {
  if (ch == U' ') return "Space";
  const auto cp = static_cast<utf8proc_int32_t>(ch);
  const auto category = utf8proc_category(cp);
  if (utf8proc_codepoint_valid(cp) && category != UTF8PROC_CATEGORY_CC && category != UTF8PROC_CATEGORY_CN) {
    std::array<utf8proc_uint8_t, 4> bytes{};
    const auto n = utf8proc_encode_char(cp, bytes.data());
    return std::string(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(n));
  }
  // Controls, unassigned and invalid code points print as hex with at least four digits, so 0x07
  // gives "U+0007". Sixteen bytes hold the longest, "U+FFFFFFFF", and its terminator.
  std::array<char, 16> hex{};
  std::snprintf(hex.data(), hex.size(), "U+%04X", static_cast<unsigned>(ch));
  return hex.data();
}

std::string describe_code(const KeyCode& code) {
  using K = KeyCode::Kind;
  switch (code.kind) {
    case K::Char: return describe_char(code.ch);
    case K::Enter: return "Enter";
    case K::Tab: return "Tab";
    case K::BackTab: return "BackTab";
    case K::Backspace: return "Backspace";
    case K::Esc: return "Esc";
    case K::Up: return "Up";
    case K::Down: return "Down";
    case K::Left: return "Left";
    case K::Right: return "Right";
    case K::Home: return "Home";
    case K::End: return "End";
    case K::PageUp: return "PageUp";
    case K::PageDown: return "PageDown";
    case K::Insert: return "Insert";
    case K::Delete: return "Delete";
    case K::F: {
      // Appended rather than "F" + to_string: g++ 12 at -O3 flags the latter with a bogus -Wrestrict.
      std::string name = "F";
      name += std::to_string(code.f_number);
      return name;
    }
    case K::Null: return "Null";
  }
  // Reached only when kind holds a value outside the enumerators.
  return "?";
}

}  // namespace

// Modifiers always come in the order Ctrl, Alt, Shift, so Control and Shift on F5 give
// "Ctrl+Shift+F5".
std::string describe(const KeyEvent& key) {
  std::string out;
  if (key.modifiers.control) out += "Ctrl+";
  if (key.modifiers.alt) out += "Alt+";
  if (key.modifiers.shift) out += "Shift+";
  return out + describe_code(key.code);
}

}  // namespace dyx::tui
