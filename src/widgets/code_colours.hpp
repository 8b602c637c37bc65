#pragma once
// The colouring of one document's code blocks, shared by its widget and the worker that colours them. The worker
// takes the block at the widget's top line first, then the blocks after it, then those before; the widget picks
// up the coloured blocks whenever it draws. The widget going away stops the worker after its current block.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <set>
#include <vector>

#include "tui/text.hpp"
#include "widgets/markdown_lines.hpp"

namespace dyx::widgets {

class CodeColours {
 public:
  struct Coloured {
    size_t first_line = 0;
    std::vector<tui::Line> lines;
  };

  explicit CodeColours(std::vector<CodeBlock> blocks);

  // The worker's step: colours one block. False when every block is done or the widget is gone.
  bool colour_next();

  // The widget's side: the first line it shows, what has been coloured since the last call, and its end.
  void show_from(size_t line) { top_line_.store(line, std::memory_order_relaxed); }
  std::vector<Coloured> take();
  void abandon() { abandoned_.store(true, std::memory_order_relaxed); }

 private:
  // The block holding `line`, or the first one after it; the count of blocks when none is.
  size_t block_at(size_t line) const;

  // Never changed after construction, so the worker reads them without the lock.
  const std::vector<CodeBlock> blocks_;
  std::mutex mutex_;
  std::set<size_t> pending_;
  std::vector<Coloured> ready_;
  std::atomic<size_t> top_line_{0};
  std::atomic<bool> abandoned_{false};
};

}  // namespace dyx::widgets
