/*
 * Runs the queue between the code widget and its colouring worker. The indices of uncoloured
 * blocks sit in an ordered set under the mutex. The worker takes the one at or after the widget's
 * top line, or the lowest one when none is left there, colours it without the lock, then appends
 * the result for take() to swap out.
 */
#include "widgets/code_colours.hpp"

#include <algorithm>
#include <utility>

namespace dyx::widgets {

CodeColours::CodeColours(std::vector<CodeBlock> blocks) : blocks_(std::move(blocks)) {
  // Every block starts pending. Inserting in rising order at the end is the set's cheap hinted
  // insert.
  for (size_t i = 0; i < blocks_.size(); ++i) pending_.insert(pending_.end(), i);
}

size_t CodeColours::block_at(size_t line) const {
  // The first block that ends after the line.
  const auto found = std::partition_point(blocks_.begin(), blocks_.end(), [line](const CodeBlock& block) {
    return block.first_line + block.line_count <= line;
  });
  return size_t(found - blocks_.begin());
}

bool CodeColours::colour_next() {
  size_t next = 0;
  {
    std::lock_guard lock(mutex_);
    // Abandonment is checked only here, so a block already being coloured still finishes.
    if (pending_.empty() || abandoned_.load(std::memory_order_relaxed)) return false;
    auto it = pending_.lower_bound(block_at(top_line_.load(std::memory_order_relaxed)));
    // Nothing is pending at or after the top block, so the worker goes back to the earliest one
    // left.
    if (it == pending_.end()) it = pending_.begin();
    next = *it;
    pending_.erase(it);
  }
  // Highlighting runs outside the lock, so show_from and take never wait on it.
  Coloured coloured{blocks_[next].first_line, highlight_block(blocks_[next])};
  std::lock_guard lock(mutex_);
  ready_.push_back(std::move(coloured));
  return true;
}

std::vector<CodeColours::Coloured> CodeColours::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(ready_, {});
}

}  // namespace dyx::widgets
