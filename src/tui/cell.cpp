#include "tui/cell.hpp"

#include <cstring>
#include <type_traits>

#include "tui/unicode.hpp"

namespace dyx::tui {

static_assert(sizeof(Cell) == 48);
static_assert(std::has_unique_object_representations_v<Cell>);

namespace {

// Length of the UTF-8 sequence that starts with this byte (the text is valid).
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

}  // namespace

bool operator==(const Cell& a, const Cell& b) { return std::memcmp(&a, &b, sizeof(Cell)) == 0; }

void Cell::set_symbol(std::string_view text) {
  GraphemeIterator it(text);
  Grapheme g;
  while (it.next(g) && g.width() == 0) {
  }
  // A wide grapheme needs the next cell too, which only the buffer can give it.
  if (g.width() != 1) {
    make_blank();
    return;
  }
  assign(g);
  part_ = Part::Single;
}

void Cell::assign(const Grapheme& g) {
  std::string_view text = g.text();
  if (text.size() > kCapacity) text = text.substr(0, sequence_length(static_cast<unsigned char>(text[0])));
  bytes_.fill(0);
  std::memcpy(bytes_.data(), text.data(), text.size());
  size_ = uint8_t(text.size());
}

void Cell::make_blank() {
  bytes_.fill(0);
  bytes_[0] = ' ';
  size_ = 1;
  part_ = Part::Single;
}

}  // namespace dyx::tui
