#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "tui/buffer.hpp"
#include "tui/rect.hpp"
#include "tui/style.hpp"

namespace dyx::tui {

enum class Borders : uint8_t {
  None = 0,
  Top = 1 << 0,
  Bottom = 1 << 1,
  Left = 1 << 2,
  Right = 1 << 3,
  All = Top | Bottom | Left | Right,
};

constexpr Borders operator|(Borders a, Borders b) { return Borders(uint8_t(a) | uint8_t(b)); }
constexpr Borders operator&(Borders a, Borders b) { return Borders(uint8_t(a) & uint8_t(b)); }
constexpr bool has(Borders set, Borders side) { return (set & side) != Borders::None; }

// A box around a widget: plain single-line borders, a title in the top row and a note in the bottom one.
class Block {
 public:
  Block& borders(Borders b) & {
    borders_ = b;
    return *this;
  }
  Block&& borders(Borders b) && { return std::move(borders(b)); }
  Block& title(std::string t) & {
    title_ = std::move(t);
    return *this;
  }
  Block&& title(std::string t) && { return std::move(title(std::move(t))); }
  // Over the block's style, for the title alone.
  Block& title_style(Style s) & {
    title_style_ = s;
    return *this;
  }
  Block&& title_style(Style s) && { return std::move(title_style(s)); }
  // A short text at the right end of the bottom border, in the block's style; cut from the right when the border
  // is too short.
  Block& bottom_note(std::string note) & {
    bottom_note_ = std::move(note);
    return *this;
  }
  Block&& bottom_note(std::string note) && { return std::move(bottom_note(std::move(note))); }
  // Only the border lines; the title keeps the block's style.
  Block& border_style(Style s) & {
    border_style_ = s;
    return *this;
  }
  Block&& border_style(Style s) && { return std::move(border_style(s)); }
  // The whole area, under everything drawn in it.
  Block& style(Style s) & {
    style_ = s;
    return *this;
  }
  Block&& style(Style s) && { return std::move(style(s)); }

  // The area left inside the borders. Without a top border, a title still takes the top row.
  Rect inner(Rect area) const;
  void render(Rect area, Buffer& buf) const;

 private:
  Borders borders_ = Borders::None;
  std::string title_;
  Style title_style_;
  std::string bottom_note_;
  Style border_style_;
  Style style_;
};

}  // namespace dyx::tui
