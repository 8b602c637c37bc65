/*
 * Terminal colours, a five-flag modifier set, and Style, a partial change of appearance. Color
 * packs its kind and three bytes. Modifier gets bitwise operators that stay within its five flags.
 * Style holds optional colours plus `add` and `sub` sets, which its builders keep disjoint, and
 * patch layers one Style over another, so a cell's final look comes from applying changes in
 * order.
 */
#pragma once
#include <cstdint>
#include <optional>

namespace dyx::tui {

// A terminal colour: the terminal's default, one of the 256 indexed colours, or 24-bit RGB.
class Color {
 public:
  enum class Kind : uint8_t { Reset, Indexed, Rgb };

  constexpr Color() = default;
  static constexpr Color reset() { return Color(); }
  static constexpr Color indexed(uint8_t index) { return Color(Kind::Indexed, index, 0, 0); }
  static constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b) { return Color(Kind::Rgb, r, g, b); }

  constexpr Kind kind() const { return kind_; }
  // Indexed colours keep their index in the byte that RGB uses for red, so index() and red() read
  // the same field; only kind() tells which is meant.
  constexpr uint8_t index() const { return a_; }
  constexpr uint8_t red() const { return a_; }
  constexpr uint8_t green() const { return b_; }
  constexpr uint8_t blue() const { return c_; }

  friend constexpr bool operator==(const Color&, const Color&) = default;

 private:
  constexpr Color(Kind kind, uint8_t a, uint8_t b, uint8_t c) : kind_(kind), a_(a), b_(b), c_(c) {}
  // Unused components stay 0, so equal colours have equal bytes (cells are compared with memcmp).
  Kind kind_ = Kind::Reset;
  uint8_t a_ = 0;
  uint8_t b_ = 0;
  uint8_t c_ = 0;
};

namespace colors {
inline constexpr Color Black = Color::indexed(0);
inline constexpr Color Red = Color::indexed(1);
inline constexpr Color Green = Color::indexed(2);
inline constexpr Color Yellow = Color::indexed(3);
inline constexpr Color Blue = Color::indexed(4);
inline constexpr Color Magenta = Color::indexed(5);
inline constexpr Color Cyan = Color::indexed(6);
inline constexpr Color Gray = Color::indexed(7);
inline constexpr Color DarkGray = Color::indexed(8);
inline constexpr Color White = Color::indexed(15);
inline constexpr Color Orange = Color::rgb(255, 165, 0);
}  // namespace colors

enum class Modifier : uint8_t {
  None = 0,
  Bold = 1 << 0,
  Dim = 1 << 1,
  Italic = 1 << 2,
  Underlined = 1 << 3,
  Reversed = 1 << 4,
};

constexpr Modifier operator|(Modifier a, Modifier b) { return Modifier(uint8_t(a) | uint8_t(b)); }
constexpr Modifier operator&(Modifier a, Modifier b) { return Modifier(uint8_t(a) & uint8_t(b)); }
// Masked to the five defined flags, so a complement never sets unused bits: ~Bold is 0x1E, not
// 0xFE.
constexpr Modifier operator~(Modifier a) { return Modifier(uint8_t(~uint8_t(a) & 0x1F)); }
constexpr Modifier& operator|=(Modifier& a, Modifier b) { return a = a | b; }
constexpr Modifier& operator&=(Modifier& a, Modifier b) { return a = a & b; }
// Every bit of `flag` must be set, and None always gives false: has(Bold | Dim, Bold) is true,
// has(Bold, Bold | Dim) is false.
constexpr bool has(Modifier set, Modifier flag) { return (set & flag) == flag && flag != Modifier::None; }

// A change of style: set colours replace, `add` turns modifiers on and `sub` turns them off.
struct Style {
  std::optional<Color> fg;
  std::optional<Color> bg;
  Modifier add{};
  Modifier sub{};

  constexpr Style with_fg(Color c) const {
    Style s = *this;
    s.fg = c;
    return s;
  }
  constexpr Style with_bg(Color c) const {
    Style s = *this;
    s.bg = c;
    return s;
  }
  constexpr Style add_modifier(Modifier m) const {
    Style s = *this;
    s.add |= m;
    // Turning a modifier on also drops it from `sub`, so no flag is both added and removed.
    s.sub &= ~m;
    return s;
  }
  constexpr Style remove_modifier(Modifier m) const {
    Style s = *this;
    s.sub |= m;
    s.add &= ~m;
    return s;
  }
  constexpr Style bold() const { return add_modifier(Modifier::Bold); }
  constexpr Style dim() const { return add_modifier(Modifier::Dim); }
  constexpr Style italic() const { return add_modifier(Modifier::Italic); }
  constexpr Style underlined() const { return add_modifier(Modifier::Underlined); }
  constexpr Style reversed() const { return add_modifier(Modifier::Reversed); }

  // This style with `over` applied on top of it.
  constexpr Style patch(Style over) const {
    Style s;
    s.fg = over.fg ? over.fg : fg;
    s.bg = over.bg ? over.bg : bg;
    // A flag that `over` removes leaves the added set, and one that `over` adds leaves the removed
    // set: a base adding Bold, patched with one that removes Bold and adds Italic, gives add
    // Italic and sub Bold.
    s.add = (add & ~over.sub) | over.add;
    s.sub = (sub & ~over.add) | over.sub;
    return s;
  }

  friend constexpr bool operator==(const Style&, const Style&) = default;
};

}  // namespace dyx::tui
