#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tui/style.hpp"

namespace dyx::tui {

class Grapheme;

// One screen cell: a grapheme and its look. 48 bytes without padding, compared byte-wise, because the
// frame diff compares every cell of every frame.
class Cell {
 public:
  // Room for every emoji sequence whole (the longest, a couple with skin tones, takes 35 bytes); longer clusters
  // keep only their first code point, which carries their width.
  static constexpr std::size_t kCapacity = 37;

  Color fg;
  Color bg;
  Modifier modifier{};

  std::string_view symbol() const { return {bytes_.data(), size_}; }
  // Stores the first visible grapheme of the text, cleaned like all text; a blank when there is none
  // or when it is two columns wide (Buffer::set_string places those over two cells).
  void set_symbol(std::string_view text);
  // Applies the style on top of the cell's own (unset colours are kept).
  void set_style(const Style& style) {
    if (style.fg) fg = *style.fg;
    if (style.bg) bg = *style.bg;
    modifier = (modifier & ~style.sub) | style.add;
  }
  Style style() const { return Style{fg, bg, modifier, Modifier::None}; }

  // The first half of a two-column grapheme; the next cell is its trailing half.
  bool wide() const { return part_ == Part::WideHead; }
  // The trailing half: no symbol of its own, drawn by the cell before it.
  bool wide_tail() const { return part_ == Part::WideTail; }

  void reset() { *this = Cell(); }

  friend bool operator==(const Cell& a, const Cell& b);

 private:
  friend class Buffer;
  enum class Part : uint8_t { Single, WideHead, WideTail };

  void assign(const Grapheme& g);
  // Turns a half of a broken pair into a blank of the same style.
  void make_blank();

  std::array<char, kCapacity> bytes_{' '};  // unused bytes stay 0
  uint8_t size_ = 1;
  Part part_ = Part::Single;
};

}  // namespace dyx::tui
