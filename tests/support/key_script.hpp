#pragma once
// Keys written as a short script: "{U}" "{D}" "{L}" "{R}" arrows, "{CR}" Enter, "{BS}" Backspace, "{ESC}", "{TAB}",
// "{HOME}", "{END}", "{PGUP}", "{PGDN}"; any other text is typed character by character (UTF-8).
#include <string_view>
#include <utility>
#include <vector>

#include "tui/key.hpp"

namespace dyx::testing {

inline std::vector<tui::KeyCode> key_script(std::string_view script) {
  using Kind = tui::KeyCode::Kind;
  static const std::pair<std::string_view, Kind> kNamed[] = {
      {"{U}", Kind::Up},       {"{D}", Kind::Down},     {"{L}", Kind::Left},     {"{R}", Kind::Right},
      {"{CR}", Kind::Enter},   {"{BS}", Kind::Backspace}, {"{ESC}", Kind::Esc},  {"{TAB}", Kind::Tab},
      {"{HOME}", Kind::Home},  {"{END}", Kind::End},   {"{PGUP}", Kind::PageUp}, {"{PGDN}", Kind::PageDown},
  };
  std::vector<tui::KeyCode> keys;
  while (!script.empty()) {
    bool named = false;
    for (const auto& [name, kind] : kNamed) {
      if (script.starts_with(name)) {
        keys.push_back(tui::KeyCode::of(kind));
        script.remove_prefix(name.size());
        named = true;
        break;
      }
    }
    if (named) continue;
    const auto lead = static_cast<unsigned char>(script[0]);
    const size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = len == 1 ? lead : lead & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) c = (c << 6) | (static_cast<unsigned char>(script[i]) & 0x3F);
    keys.push_back(tui::KeyCode::character(c));
    script.remove_prefix(len);
  }
  return keys;
}

}  // namespace dyx::testing
