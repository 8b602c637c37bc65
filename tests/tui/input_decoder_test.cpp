/*
 * Feeds byte strings to InputDecoder and compares the drained events against two tables. kComplete
 * holds input that decodes at once. kPending holds input kept back as a possible prefix until
 * flush_pending. Both tables are replayed split at every byte and one byte at a time, so the
 * events must not depend on how reads arrive. Further tests cover bracketed paste across pauses
 * and flushes, the paste size bound, and random garbage. The usage order is feed, drain next()
 * until empty, flush_pending once no more bytes come, and drain again.
 */
#include "tui/input_decoder.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace dyx::tui {
// Readable events in failure messages (gtest prints each alternative of the variant).
void PrintTo(const KeyEvent& e, std::ostream* os) { *os << describe(e); }
// Modifiers print by describing a Null key that carries them, reusing the key formatter.
void PrintTo(const MouseEvent& e, std::ostream* os) {
  *os << "Mouse(kind " << int(e.kind) << ", button " << int(e.button) << ", at " << e.column << "," << e.row
      << ", modifiers " << describe(KeyEvent{KeyCode::of(KeyCode::Kind::Null), e.modifiers}) << ")";
}
void PrintTo(const ResizeEvent& e, std::ostream* os) { *os << "Resize(" << e.width << "x" << e.height << ")"; }
void PrintTo(const FocusEvent& e, std::ostream* os) { *os << (e.gained ? "FocusGained" : "FocusLost"); }
void PrintTo(const PasteEvent& e, std::ostream* os) {
  *os << "Paste(" << ::testing::PrintToString(e.text) << (e.too_large ? ", too large)" : ")");
}
}  // namespace dyx::tui

namespace {

using namespace dyx::tui;
using K = KeyCode::Kind;
using Events = std::vector<Event>;
using MK = MouseEvent::Kind;
using MB = MouseEvent::Button;

// Designated initializers; every field not named stays false.
constexpr Modifiers kCtrl{.control = true};
constexpr Modifiers kAlt{.alt = true};
constexpr Modifiers kShift{.shift = true};

// Builders for expected events, so the tables read as the keys they mean.
Event key(K kind, Modifiers m = {}) { return KeyEvent{KeyCode::of(kind), m}; }
Event ch(char32_t c, Modifiers m = {}) { return KeyEvent{KeyCode::character(c), m}; }
Event fn(uint8_t n, Modifiers m = {}) { return KeyEvent{KeyCode::function(n), m}; }
Event mouse(MK kind, MB button, uint16_t column, uint16_t row, Modifiers m = {}) {
  return MouseEvent{kind, button, column, row, m};
}
Event paste(std::string text) { return PasteEvent{std::move(text)}; }

// next() yields events until it returns an empty optional; drain collects them all.
Events drain(InputDecoder& decoder) {
  Events out;
  while (auto e = decoder.next()) out.push_back(std::move(*e));
  return out;
}

// Feeds the pieces one after another, then says that no more bytes are coming.
Events decode_pieces(const std::vector<std::string>& pieces) {
  InputDecoder decoder;
  Events out;
  for (const auto& piece : pieces) {
    decoder.feed(piece);
    for (auto& e : drain(decoder)) out.push_back(std::move(e));
  }
  // Ending the input as a time-out would lets kPending prefixes come out too.
  decoder.flush_pending();
  for (auto& e : drain(decoder)) out.push_back(std::move(e));
  return out;
}

// Raw bytes from the terminal and the events they must decode to, in order.
struct Case {
  std::string bytes;
  Events expected;
};

// Complete input: every event comes out without waiting for a time-out.
const std::vector<Case> kComplete = {
    // characters
    {"a", {ch(U'a')}},
    {"A", {ch(U'A', kShift)}},
    {" ~", {ch(U' '), ch(U'~')}},
    {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", {ch(U'é'), ch(U'€'), ch(U'😀')}},
    // invalid UTF-8 becomes U+FFFD and never swallows the next character
    {"\xff" "a", {ch(U'\uFFFD'), ch(U'a')}},
    {"\xc3(", {ch(U'\uFFFD'), ch(U'(')}},
    {"\xe0\x80\x80", {ch(U'\uFFFD'), ch(U'\uFFFD'), ch(U'\uFFFD')}},
    {"\xed\xa0\x80z", {ch(U'\uFFFD'), ch(U'\uFFFD'), ch(U'\uFFFD'), ch(U'z')}},
    {"\xc2\x85x", {ch(U'x')}},  // a C1 control is not text
    // control bytes
    {"\r\n\t", {key(K::Enter), key(K::Enter), key(K::Tab)}},
    {"\x7f\x08", {key(K::Backspace), key(K::Backspace)}},
    {"\x01\x03\x11\x13\x1a", {ch(U'a', kCtrl), ch(U'c', kCtrl), ch(U'q', kCtrl), ch(U's', kCtrl), ch(U'z', kCtrl)}},
    {std::string("\0\x1c\x1f", 3), {ch(U' ', kCtrl), ch(U'\\', kCtrl), ch(U'_', kCtrl)}},
    // cursor and editing keys, both forms, with modifiers
    {"\x1b[A\x1b[B\x1b[C\x1b[D", {key(K::Up), key(K::Down), key(K::Right), key(K::Left)}},
    {"\x1bOA\x1bOB\x1bOC\x1bOD\x1bOH\x1bOF", {key(K::Up), key(K::Down), key(K::Right), key(K::Left), key(K::Home),
                                               key(K::End)}},
    {"\x1b[H\x1b[F\x1b[1~\x1b[7~\x1b[4~\x1b[8~", {key(K::Home), key(K::End), key(K::Home), key(K::Home),
                                                   key(K::End), key(K::End)}},
    {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {key(K::Insert), key(K::Delete), key(K::PageUp), key(K::PageDown)}},
    {"\x1b[1;5A", {key(K::Up, kCtrl)}},
    {"\x1b[1;2B\x1b[1;3C", {key(K::Down, kShift), key(K::Right, kAlt)}},
    {"\x1b[1;8D", {key(K::Left, {.shift = true, .control = true, .alt = true})}},
    {"\x1b[3;5~\x1b[1;5:1H", {key(K::Delete, kCtrl), key(K::Home, kCtrl)}},
    {"\x1b[Z", {key(K::BackTab, kShift)}},
    // function keys
    {"\x1bOP\x1bOQ\x1bOR\x1bOS", {fn(1), fn(2), fn(3), fn(4)}},
    {"\x1b[11~\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~", {fn(1), fn(5), fn(6), fn(10), fn(11), fn(12)}},
    {"\x1b[1;5P\x1b[15;2~\x1bO5S", {fn(1, kCtrl), fn(5, kShift), fn(4, kCtrl)}},
    {"\x1b[[A\x1b[[E", {fn(1), fn(5)}},
    // Alt is ESC before the key
    {"\x1b" "a\x1b" "A", {ch(U'a', kAlt), ch(U'A', {.shift = true, .alt = true})}},
    {"\x1b\r\x1b\x7f\x1b\x01", {key(K::Enter, kAlt), key(K::Backspace, kAlt), ch(U'a', {.control = true, .alt = true})}},
    {"\x1b\xc3\xa9", {ch(U'é', kAlt)}},
    {"\x1b\x1b[A\x1b\x1bOP", {key(K::Esc), key(K::Up), key(K::Esc), fn(1)}},
    {"\x1b\x1b[<0;1;1M", {key(K::Esc), mouse(MK::Press, MB::Left, 0, 0)}},
    // SGR mouse, 1-based on the wire
    {"\x1b[<0;1;1M\x1b[<0;10;5m", {mouse(MK::Press, MB::Left, 0, 0), mouse(MK::Release, MB::Left, 9, 4)}},
    {"\x1b[<1;3;4M\x1b[<2;3;4M", {mouse(MK::Press, MB::Middle, 2, 3), mouse(MK::Press, MB::Right, 2, 3)}},
    {"\x1b[<32;5;6M\x1b[<35;5;6M", {mouse(MK::Drag, MB::Left, 4, 5), mouse(MK::Move, MB::None, 4, 5)}},
    {"\x1b[<64;7;8M\x1b[<65;7;8M", {mouse(MK::Scroll, MB::WheelUp, 6, 7), mouse(MK::Scroll, MB::WheelDown, 6, 7)}},
    {"\x1b[<4;1;1M\x1b[<24;1;1M", {mouse(MK::Press, MB::Left, 0, 0, kShift),
                                   mouse(MK::Press, MB::Left, 0, 0, {.control = true, .alt = true})}},
    {"\x1b[<0;300;70000M", {mouse(MK::Press, MB::Left, 299, 65535)}},
    // X10 mouse (values plus 32) and the decimal form without the SGR marker
    {"\x1b[M !!\x1b[M#*+", {mouse(MK::Press, MB::Left, 0, 0), mouse(MK::Release, MB::None, 9, 10)}},
    {"\x1b[M`!!", {mouse(MK::Scroll, MB::WheelUp, 0, 0)}},
    {"\x1b[32;10;5M\x1b[35;1;1M", {mouse(MK::Press, MB::Left, 9, 4), mouse(MK::Release, MB::None, 0, 0)}},
    // focus
    {"\x1b[I\x1b[O", {FocusEvent{true}, FocusEvent{false}}},
    // bracketed paste: keys inside are text
    {"\x1b[200~hello\x1b[201~", {paste("hello")}},
    {"\x1b[200~a\x1b[Ab\r\nq\x1b[201\x1b[201~x", {paste("a\x1b[Ab\r\nq\x1b[201"), ch(U'x')}},
    {"\x1b[200~\x1b[201~", {paste("")}},
    // unknown or broken sequences are dropped whole, and what follows them survives
    {"\x1b[?1;2cx\x1b[99~y\x1b[1 qz", {ch(U'x'), ch(U'y'), ch(U'z')}},
    {"\x1b[201~a\x1bOZb\x1b[<0;1Mc", {ch(U'a'), ch(U'b'), ch(U'c')}},
    {"\x1b[1\x1b[B\x1b[1;\r", {key(K::Down), key(K::Enter)}},
    {"ab\x1b[Ac", {ch(U'a'), ch(U'b'), key(K::Up), ch(U'c')}},
    {"\x1b\x1bx", {key(K::Esc), ch(U'x', kAlt)}},
};

// Input that could still grow into a longer sequence: held back until flush_pending.
const std::vector<Case> kPending = {
    {"\x1b", {key(K::Esc)}},
    {"\x1b[", {ch(U'[', kAlt)}},
    {"\x1bO", {ch(U'O', {.shift = true, .alt = true})}},
    {"\xe2\x82", {ch(U'\uFFFD')}},
    {"\x1b\xe2\x82", {ch(U'\uFFFD', kAlt)}},
    {"\x1b[1;5", {}},
    {"\x1b[<0;1", {}},
    {"\x1b[M!", {}},
    {"\x1b[[", {}},
};

// Each complete case must leave no pending prefix, and a later flush must add nothing. In the
// table, modifier parameters count from 1 with Shift 1, Alt 2 and Control 4 added, so ";5" is
// Control and ";8" is all three. SGR mouse coordinates lose 1 ("\x1b[<0;10;5m" releases at 9,4),
// and 70000 is capped at 65535. X10 bytes lose 32: "#*+" is code 3 (release) at column 9, row 10.
TEST(InputDecoder, DecodesEachKeyFamilyMouseFocusAndPaste) {
  for (const auto& c : kComplete) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    InputDecoder decoder;
    decoder.feed(c.bytes);
    EXPECT_EQ(drain(decoder), c.expected);
    EXPECT_FALSE(decoder.has_pending_prefix());
    decoder.flush_pending();
    EXPECT_EQ(drain(decoder), Events{});
  }
}

// Flushing turns "\x1b[" into Alt+'[' and "\x1bO" into Alt+Shift+'O', and it drops incomplete
// sequences such as "\x1b[1;5" without an event. A following "x" then decodes alone, so nothing
// stale is left behind.
TEST(InputDecoder, HoldsPossiblePrefixesUntilFlushed) {
  for (const auto& c : kPending) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    InputDecoder decoder;
    decoder.feed(c.bytes);
    EXPECT_EQ(drain(decoder), Events{});
    EXPECT_TRUE(decoder.has_pending_prefix());
    decoder.flush_pending();
    EXPECT_FALSE(decoder.has_pending_prefix());
    EXPECT_EQ(drain(decoder), c.expected);
    decoder.feed("x");
    EXPECT_EQ(drain(decoder), Events{ch(U'x')});
  }
}

// Pending cases belong here too, because decode_pieces always ends with flush_pending.
TEST(InputDecoder, SplittingTheBytesAnywhereChangesNothing) {
  std::vector<Case> all = kComplete;
  all.insert(all.end(), kPending.begin(), kPending.end());
  for (const auto& c : all) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    for (size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      EXPECT_EQ(decode_pieces({c.bytes.substr(0, cut), c.bytes.substr(cut)}), c.expected) << "cut at " << cut;
    }
    std::vector<std::string> bytes;
    for (const char b : c.bytes) bytes.emplace_back(1, b);
    EXPECT_EQ(decode_pieces(bytes), c.expected) << "one byte at a time";
  }
}

// Inside a paste, an ESC at a pause and a partial end marker "\x1b[20" stay paste content:
// flushing releases no keys and reports no prefix. Only the complete "\x1b[201~" closes it, giving
// "ab\x1bc" and then q as a key.
TEST(InputDecoder, PasteSurvivesPausesAndFlushes) {
  InputDecoder decoder;
  decoder.feed("\x1b[200~ab\x1b");
  decoder.flush_pending();
  EXPECT_EQ(drain(decoder), Events{});
  EXPECT_FALSE(decoder.has_pending_prefix());
  decoder.feed("c\x1b[20");
  decoder.flush_pending();
  EXPECT_EQ(drain(decoder), Events{});
  decoder.feed("1~q");
  EXPECT_EQ(drain(decoder), (Events{paste("ab\x1b" "c"), ch(U'q')}));
}

// Exactly kMaxPaste bytes pass as text. One byte more, the "p" of "pq", gives a PasteEvent with
// empty text and too_large set, and the "q" stays inside the refused paste. end_paste closes an
// open paste where it stands, yielding its text so far, and later bytes decode as keys again.
TEST(InputDecoder, APasteBeyondTheBoundIsRefusedWholeAndOneCutShortEndsWhereItStands) {
  const std::string start = "\x1b[200~";
  const std::string full(InputDecoder::kMaxPaste, 'p');
  InputDecoder decoder;
  decoder.feed(start + full + "\x1b[201~");
  EXPECT_EQ(drain(decoder), Events{paste(full)});

  // Nothing of it may turn into keys: a pasted "q" would quit.
  decoder.feed(start + full);
  decoder.feed("pq\x1b[20");
  decoder.feed("1~z");
  EXPECT_EQ(drain(decoder), (Events{PasteEvent{"", true}, ch(U'z')}));

  decoder.feed(start + "ab");
  EXPECT_EQ(drain(decoder), Events{});
  EXPECT_TRUE(decoder.in_paste());
  decoder.end_paste();
  EXPECT_FALSE(decoder.in_paste());
  decoder.feed("q");
  EXPECT_EQ(drain(decoder), (Events{paste("ab"), ch(U'q')}));
}

// Random bytes arrive in chunks of 1 to 8, and every Char event must be printable: at least 0x20,
// not DEL, not C1 (0x80-0x9f), and at most 0x10FFFF. After end_paste and flush, "\x1b[Bz" must
// still give Down and z.
TEST(InputDecoder, GarbageNeverYieldsControlCharactersNorSwallowsTheNextKey) {
  // Biased towards the bytes that make up sequences, so that the garbage reaches deep into the parser.
  static constexpr char kAlphabet[] = "\x1b\x1b\x1b[[[O<;;M~~m0123456789AHPZIa \r\x7f\x80\xc3\xe2\xf0\xbf\xff";
  // sizeof counts the terminating NUL, so NUL bytes are drawn too.
  const std::string alphabet(kAlphabet, sizeof kAlphabet);  // with the final NUL
  // A fixed seed makes every run see the same garbage, so a failure repeats.
  std::mt19937 rng(20240229);
  for (int round = 0; round < 2000; ++round) {
    // Lengths run from 1 to 48 bytes.
    std::string garbage(rng() % 48 + 1, '\0');
    // About one byte in four is fully random; the rest come from the alphabet.
    for (char& b : garbage) b = rng() % 4 == 0 ? char(rng() % 256) : alphabet[rng() % alphabet.size()];
    SCOPED_TRACE(::testing::PrintToString(garbage));

    InputDecoder decoder;
    Events seen;
    for (size_t pos = 0; pos < garbage.size();) {
      const size_t n = rng() % 8 + 1;
      decoder.feed(std::string_view(garbage).substr(pos, n));
      pos += n;
      for (auto& e : drain(decoder)) seen.push_back(std::move(e));
    }
    decoder.flush_pending();
    for (auto& e : drain(decoder)) seen.push_back(std::move(e));
    for (const auto& e : seen) {
      const auto* k = std::get_if<KeyEvent>(&e);
      // Only Char keys can carry a code point; named keys and other events are skipped.
      if (k == nullptr || k->code.kind != K::Char) continue;
      const char32_t c = k->code.ch;
      EXPECT_TRUE(c >= 0x20 && c != 0x7f && !(c >= 0x80 && c < 0xa0) && c <= 0x10FFFF) << unsigned(c);
    }
    // An open paste takes what follows until it is cut short.
    decoder.end_paste();
    decoder.flush_pending();
    drain(decoder);
    decoder.feed("\x1b[Bz");
    EXPECT_EQ(drain(decoder), (Events{key(K::Down), ch(U'z')}));
  }
}

}  // namespace
