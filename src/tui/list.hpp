#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "tui/block.hpp"
#include "tui/buffer.hpp"
#include "tui/rect.hpp"
#include "tui/style.hpp"
#include "tui/text.hpp"

namespace dyx::tui {

// One item per row from the top, each cut at the right edge; no selection of its own.
class List {
 public:
  explicit List(std::vector<Line> items) : items_(std::move(items)) {}

  List& block(Block b) & {
    block_ = std::move(b);
    return *this;
  }
  List&& block(Block b) && { return std::move(block(std::move(b))); }
  List& style(Style s) & {
    style_ = s;
    return *this;
  }
  List&& style(Style s) && { return std::move(style(s)); }

  void render(Rect area, Buffer& buf) const;

 private:
  std::vector<Line> items_;
  std::optional<Block> block_;
  Style style_;
};

}  // namespace dyx::tui
