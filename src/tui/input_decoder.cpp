#include "tui/input_decoder.hpp"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/saturating.hpp"

namespace dyx::tui {
namespace {

using Kind = KeyCode::Kind;

constexpr char kEsc = '\x1b';
constexpr std::string_view kPasteEnd = "\x1b[201~";
// Longer escape sequences are garbage; dropping them bounds what a hostile stream can make us hold.
constexpr size_t kMaxSequence = 64;
// Large enough that saturating a coordinate to 16 bits happens after the 1-based shift.
constexpr unsigned kMaxParam = 1'000'000;

// What decoding made of the bytes at the front of the input.
struct Step {
  size_t used = 0;  // 0: the bytes are an incomplete prefix, wait for more
  std::optional<Event> event;  // nothing: the bytes were dropped
  bool begins_paste = false;
};

Step incomplete() { return {}; }
Step dropped(size_t used) { return {used, std::nullopt, false}; }
Step key(size_t used, KeyCode code, Modifiers modifiers = {}) {
  return {used, KeyEvent{code, modifiers}, false};
}
Step mouse(size_t used, std::optional<MouseEvent> event) {
  if (!event) return dropped(used);
  return {used, *event, false};
}

bool in_range(char c, unsigned lo, unsigned hi) {
  const auto b = static_cast<unsigned char>(c);
  return b >= lo && b <= hi;
}

// --- plain bytes -------------------------------------------------------------------------------------------

KeyEvent control_key(unsigned char b) {
  switch (b) {
    case '\r':
    case '\n': return {KeyCode::of(Kind::Enter), {}};
    case '\t': return {KeyCode::of(Kind::Tab), {}};
    case 0x08:
    case 0x7f: return {KeyCode::of(Kind::Backspace), {}};
    case 0x00: return {KeyCode::character(U' '), {.control = true}};
    default: break;
  }
  // 0x01..0x1a are Ctrl+a..z; 0x1c..0x1f are Ctrl+\ ] ^ _.
  const auto ch = static_cast<char32_t>(b <= 0x1a ? b + 0x60 : b + 0x40);
  return {KeyCode::character(ch), {.control = true}};
}

// Length of the UTF-8 sequence that a lead byte starts; 0 when the byte cannot start one.
size_t utf8_length(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

Step character(size_t used, char32_t ch) {
  if (ch >= 0x80 && ch < 0xA0) return dropped(used);  // C1 controls are not typed text
  return key(used, KeyCode::character(ch), {.shift = utf8proc_isupper(static_cast<utf8proc_int32_t>(ch)) != 0});
}

Step decode_utf8(std::string_view in, bool at_end) {
  const size_t length = utf8_length(static_cast<unsigned char>(in[0]));
  if (length == 0) return character(1, U'\uFFFD');
  size_t have = 1;
  while (have < length && have < in.size() && in_range(in[have], 0x80, 0xBF)) ++have;
  if (have < length) {
    if (have == in.size() && !at_end) return incomplete();
    return character(have, U'\uFFFD');
  }
  utf8proc_int32_t cp = 0;
  const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(in.data()),
                                  static_cast<utf8proc_ssize_t>(length), &cp);
  // Overlong forms and surrogates: replace the lead byte and resynchronise on the next one.
  if (n != static_cast<utf8proc_ssize_t>(length)) return character(1, U'\uFFFD');
  return character(length, static_cast<char32_t>(cp));
}

Step decode_plain(std::string_view in, bool at_end) {
  const auto b = static_cast<unsigned char>(in[0]);
  if (b < 0x20 || b == 0x7f) return {1, control_key(b), false};
  return decode_utf8(in, at_end);
}

// --- escape sequences --------------------------------------------------------------------------------------

// Up to four numeric parameters separated by ';'; sub-parameters after ':' are ignored.
struct Params {
  std::array<unsigned, 4> values{};
  size_t count = 0;
  unsigned operator[](size_t i) const { return i < count ? values[i] : 0; }
};

std::optional<Params> parse_params(std::string_view text) {
  Params p;
  if (text.empty()) return p;
  size_t field = 0;
  bool sub = false;
  for (const char c : text) {
    if (c == ';') {
      ++field;
      sub = false;
    } else if (c == ':') {
      sub = true;
    } else if (c < '0' || c > '9') {
      return std::nullopt;
    } else if (!sub && field < p.values.size()) {
      p.values[field] = std::min(p.values[field] * 10 + unsigned(c - '0'), kMaxParam);
    }
  }
  p.count = std::min(field + 1, p.values.size());
  return p;
}

// xterm encodes modifiers as 1 + bit mask (shift 1, alt 2, control 4).
Modifiers modifiers_from(unsigned param) {
  const unsigned bits = param > 0 ? param - 1 : 0;
  return {.shift = (bits & 1) != 0, .control = (bits & 4) != 0, .alt = (bits & 2) != 0};
}

std::optional<KeyCode> letter_key(char final) {
  switch (final) {
    case 'A': return KeyCode::of(Kind::Up);
    case 'B': return KeyCode::of(Kind::Down);
    case 'C': return KeyCode::of(Kind::Right);
    case 'D': return KeyCode::of(Kind::Left);
    case 'H': return KeyCode::of(Kind::Home);
    case 'F': return KeyCode::of(Kind::End);
    case 'P': return KeyCode::function(1);
    case 'Q': return KeyCode::function(2);
    case 'R': return KeyCode::function(3);
    case 'S': return KeyCode::function(4);
    default: return std::nullopt;
  }
}

std::optional<KeyCode> tilde_key(unsigned number) {
  switch (number) {
    case 1:
    case 7: return KeyCode::of(Kind::Home);
    case 2: return KeyCode::of(Kind::Insert);
    case 3: return KeyCode::of(Kind::Delete);
    case 4:
    case 8: return KeyCode::of(Kind::End);
    case 5: return KeyCode::of(Kind::PageUp);
    case 6: return KeyCode::of(Kind::PageDown);
    default: break;
  }
  // F1-F5 are 11-15, F6-F10 17-21, F11-F12 23-24.
  if (number >= 11 && number <= 15) return KeyCode::function(uint8_t(number - 10));
  if (number >= 17 && number <= 21) return KeyCode::function(uint8_t(number - 11));
  if (number >= 23 && number <= 24) return KeyCode::function(uint8_t(number - 12));
  return std::nullopt;
}

Step key_or_drop(size_t used, std::optional<KeyCode> code, Modifiers modifiers) {
  if (!code) return dropped(used);
  return key(used, *code, modifiers);
}

// Mouse reports share one button code: low two bits the button (3: none), +4 shift, +8 alt, +16 control,
// +32 motion, +64 wheel, +128 extra buttons. Columns and rows arrive 1-based.
std::optional<MouseEvent> mouse_event(unsigned code, bool released, unsigned column, unsigned row) {
  using B = MouseEvent::Button;
  using MK = MouseEvent::Kind;
  if (code & 128) return std::nullopt;
  const unsigned low = code & 3;
  MouseEvent m;
  m.column = sat::u16(sat::sub(column, 1u));
  m.row = sat::u16(sat::sub(row, 1u));
  m.modifiers = {.shift = (code & 4) != 0, .control = (code & 16) != 0, .alt = (code & 8) != 0};
  const B pressed = low == 3 ? B::None : B(unsigned(B::Left) + low);
  if (code & 64) {
    if (released) return std::nullopt;
    m.kind = MK::Scroll;
    m.button = B(unsigned(B::WheelUp) + low);
  } else if (code & 32) {
    m.kind = low == 3 ? MK::Move : MK::Drag;
    m.button = pressed;
  } else {
    m.kind = released || low == 3 ? MK::Release : MK::Press;
    m.button = pressed;
  }
  return m;
}

// X10 mouse: ESC [ M and three bytes, each the value plus 32.
Step decode_x10_mouse(std::string_view in, bool at_end) {
  if (in.size() < 6) return at_end ? dropped(in.size()) : incomplete();
  const auto byte = [&](size_t i) { return sat::sub(unsigned(static_cast<unsigned char>(in[i])), 32u); };
  return mouse(6, mouse_event(byte(3), false, byte(4), byte(5)));
}

// The Linux console's F1-F5: ESC [ [ A..E.
Step decode_linux_function(std::string_view in, bool at_end) {
  if (in.size() < 4) return at_end ? dropped(in.size()) : incomplete();
  if (!in_range(in[3], 'A', 'E')) return dropped(3);
  return key(4, KeyCode::function(uint8_t(in[3] - 'A' + 1)));
}

Step dispatch_csi(std::string_view params, bool has_intermediates, char final, size_t used) {
  if (has_intermediates) return dropped(used);
  if (!params.empty() && params[0] == '<') {
    const auto p = parse_params(params.substr(1));
    if (!p || p->count != 3 || (final != 'M' && final != 'm')) return dropped(used);
    return mouse(used, mouse_event((*p)[0], final == 'm', (*p)[1], (*p)[2]));
  }
  const auto p = parse_params(params);
  if (!p) return dropped(used);
  switch (final) {
    case '~':
      if ((*p)[0] == 200) return {used, std::nullopt, true};
      return key_or_drop(used, tilde_key((*p)[0]), modifiers_from((*p)[1]));
    case 'M':  // decimal mouse report without the SGR marker, button code plus 32
      if (p->count != 3) return dropped(used);
      return mouse(used, mouse_event(sat::sub((*p)[0], 32u), false, (*p)[1], (*p)[2]));
    case 'I':
    case 'O':
      if (p->count != 0) return dropped(used);
      return {used, FocusEvent{final == 'I'}, false};
    case 'Z': return key(used, KeyCode::of(Kind::BackTab), {.shift = true});
    default: return key_or_drop(used, letter_key(final), modifiers_from((*p)[1]));
  }
}

// CSI: ESC [, parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F, one final byte 0x40-0x7E.
Step decode_csi(std::string_view in, bool at_end) {
  if (in.size() == 2) return at_end ? key(2, KeyCode::character(U'['), {.alt = true}) : incomplete();
  if (in[2] == 'M') return decode_x10_mouse(in, at_end);
  size_t i = 2;
  while (i < in.size() && in_range(in[i], 0x30, 0x3F)) ++i;
  const size_t params_end = i;
  while (i < in.size() && in_range(in[i], 0x20, 0x2F)) ++i;
  if (i >= kMaxSequence) return dropped(i);
  if (i == in.size()) return at_end ? dropped(i) : incomplete();
  // A byte that cannot belong here ends the broken sequence; decoding resumes at that byte.
  if (!in_range(in[i], 0x40, 0x7E)) return dropped(i);
  if (in[i] == '[' && i == 2) return decode_linux_function(in, at_end);
  return dispatch_csi(in.substr(2, params_end - 2), i > params_end, in[i], i + 1);
}

// SS3: ESC O, an optional modifier digit string, one final letter.
Step decode_ss3(std::string_view in, bool at_end) {
  const Step alt_o = key(2, KeyCode::character(U'O'), {.shift = true, .alt = true});
  size_t i = 2;
  while (i < in.size() && i < kMaxSequence && in_range(in[i], '0', '9')) ++i;
  if (i == in.size()) {
    if (!at_end) return incomplete();
    return i == 2 ? alt_o : dropped(i);
  }
  if (!in_range(in[i], 0x40, 0x7E)) return i == 2 ? alt_o : dropped(i);
  const auto p = parse_params(in.substr(2, i - 2));
  return key_or_drop(i + 1, letter_key(in[i]), modifiers_from(p ? (*p)[0] : 0));
}

Step decode_escape(std::string_view in, bool at_end) {
  if (in.size() == 1) return at_end ? key(1, KeyCode::of(Kind::Esc)) : incomplete();
  if (in[1] == '[') return decode_csi(in, at_end);
  if (in[1] == 'O') return decode_ss3(in, at_end);
  // ESC ESC is an Esc press and whatever follows: some terminals prefix Alt+arrow with ESC, but an Esc typed
  // right before an arrow (or sent together with it) must not be lost, and nothing here uses Alt.
  if (in[1] == kEsc) return key(1, KeyCode::of(Kind::Esc));
  Step inner = decode_plain(in.substr(1), at_end);
  if (inner.used == 0) return inner;
  ++inner.used;
  if (inner.event) std::get<KeyEvent>(*inner.event).modifiers.alt = true;
  return inner;
}

Step decode_front(std::string_view in, bool at_end) {
  return in[0] == kEsc ? decode_escape(in, at_end) : decode_plain(in, at_end);
}

// How many trailing bytes of `text` could be the start of `marker`.
size_t partial_suffix(std::string_view text, std::string_view marker) {
  for (size_t k = std::min(text.size(), marker.size() - 1); k > 0; --k) {
    if (text.substr(text.size() - k) == marker.substr(0, k)) return k;
  }
  return 0;
}

}  // namespace

void InputDecoder::feed(std::string_view bytes) {
  bytes_.erase(0, pos_);
  pos_ = 0;
  bytes_.append(bytes);
}

std::optional<Event> InputDecoder::next() {
  if (!flushed_.empty()) {
    Event e = std::move(flushed_.front());
    flushed_.pop_front();
    return e;
  }
  return decode(false);
}

bool InputDecoder::has_pending_prefix() const { return !in_paste_ && pos_ < bytes_.size(); }

void InputDecoder::flush_pending() {
  while (auto e = decode(true)) flushed_.push_back(std::move(*e));
}

std::optional<Event> InputDecoder::decode(bool at_end) {
  for (;;) {
    // A paste can pause for longer than any key sequence, so flushing never cuts it short.
    if (in_paste_) return continue_paste();
    if (pos_ >= bytes_.size()) return std::nullopt;
    Step step = decode_front(std::string_view(bytes_).substr(pos_), at_end);
    if (step.used == 0) return std::nullopt;
    pos_ += step.used;
    if (step.begins_paste) in_paste_ = true;
    if (step.event) return std::move(step.event);
  }
}

void InputDecoder::end_paste() {
  if (in_paste_) flushed_.push_back(finish_paste());
}

std::optional<Event> InputDecoder::continue_paste() {
  const std::string_view rest = std::string_view(bytes_).substr(pos_);
  const size_t end = rest.find(kPasteEnd);
  const size_t take = end == std::string_view::npos ? rest.size() - partial_suffix(rest, kPasteEnd) : end;
  if (!paste_too_large_ && take > kMaxPaste - paste_.size()) {
    paste_too_large_ = true;
    std::string().swap(paste_);
  }
  if (!paste_too_large_) {
    // A paste that spans reads is gathered in room for the largest one: growing it read by read costs many times
    // more than the copy itself.
    if (end == std::string_view::npos) paste_.reserve(kMaxPaste);
    paste_.append(rest.substr(0, take));
  }
  pos_ += take;
  if (end == std::string_view::npos) return std::nullopt;
  pos_ += kPasteEnd.size();
  return finish_paste();
}

Event InputDecoder::finish_paste() {
  in_paste_ = false;
  return PasteEvent{std::exchange(paste_, {}), std::exchange(paste_too_large_, false)};
}

}  // namespace dyx::tui
