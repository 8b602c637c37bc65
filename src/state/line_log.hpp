#pragma once
// A bounded log of lines, shared between the threads that write it and the readers that show it: the output of
// one supervised command. Lines are read for their colours as they arrive, by the writing thread, and kept as text
// and styles, so that drawing costs the same whatever they hold.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tui/sgr.hpp"
#include "tui/text.hpp"

namespace dyx::state {

class LineLog {
 public:
  // A line of standard error stands apart from the output: dim red, and after "! " so that it does without colours.
  enum class Stream : uint8_t { Out, Err };

  // A chatty command keeps only its latest lines, so memory stays bounded however long it runs: at most this
  // many lines, and, as long as it holds more than one, at most this many bytes of them.
  static constexpr size_t kMaxLines = 5000;
  static constexpr size_t kMaxBytes = size_t(16) << 20;

  // Appends lines, dropping the oldest beyond the bounds; one lock for all of them, and only those that the
  // bounds keep are copied.
  void push_lines(std::span<const std::string_view> lines);
  void push_line(std::string_view line) { push_lines(std::span(&line, 1)); }

  // Each supervision of the command writes under the number of the run it began; once the user stops or
  // restarts the command, what the runs before still say is dropped, so nothing follows the line that ended
  // them. False when the lines were dropped.
  bool push_lines(std::span<const std::string_view> lines, uint64_t run, Stream stream = Stream::Out);
  bool push_line(std::string_view line, uint64_t run) { return push_lines(std::span(&line, 1), run); }
  // A new run, opened by its first line; its number.
  uint64_t begin_run(std::string_view line);
  uint64_t run() const { return run_.load(); }

  // The lines a box of `rows` rows shows from the line numbered `first` among all ever written (from the oldest
  // held when that one was dropped), lowered so that the box stays full: a box keeps showing the same lines while
  // older ones are dropped. Copies only those lines, and of each only the part `shown` gives (what the box's
  // columns can show), so a frame costs the box's size, not the log's.
  struct Window {
    // Of the first line shown, among those held.
    size_t scroll = 0;
    std::vector<tui::Line> lines;
    // Lines held, and lines ever written (dropped ones included).
    size_t held = 0;
    uint64_t written = 0;
  };
  using Shown = std::function<std::string_view(std::string_view line)>;
  Window window(uint64_t first, size_t rows, const Shown& shown) const;

  // The lines' texts.
  std::vector<std::string> lines() const;

  // The lines held as one text, each ended by a line feed, and the number of the first among all lines written:
  // what a search runs over and a copy takes.
  struct Snapshot {
    std::string text;
    uint64_t first = 0;
  };
  Snapshot snapshot() const;

 private:
  // `kept` is what the bounds keep of `count` lines.
  void append(std::vector<tui::StyledText> kept, size_t count);
  void drop_oldest();

  mutable std::mutex mutex_;
  std::deque<tui::StyledText> lines_;
  // Of the texts and their styles.
  size_t bytes_ = 0;
  uint64_t written_ = 0;
  // Changed only under the lock, read without it.
  std::atomic<uint64_t> run_{0};
};

}  // namespace dyx::state
