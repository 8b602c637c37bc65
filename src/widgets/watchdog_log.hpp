#pragma once
// The output of one supervised command, shared between the thread that writes it and the widget that shows it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace dyx::widgets {

class WatchdogLog {
 public:
  // A chatty command keeps only its latest lines, so memory stays bounded however long it runs.
  static constexpr size_t kMaxLines = 5000;

  // Appends one line, dropping the oldest beyond the cap.
  void push_line(std::string_view line);

  // The lines a box of `rows` rows shows from `scroll` on, with `scroll` lowered to the largest useful offset.
  // Copies only those lines, so a frame costs the box's height, not the log's length.
  struct Window {
    uint16_t scroll = 0;
    std::vector<std::string> lines;
  };
  Window window(uint16_t scroll, size_t rows) const;

  std::vector<std::string> lines() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
};

}  // namespace dyx::widgets
