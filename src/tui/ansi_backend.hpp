#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "tui/backend.hpp"

namespace dyx::tui {

// Draws with escape sequences, into a terminal's file descriptor or, for tests and benchmarks, into
// a string. Output is collected and sent by flush.
class AnsiBackend : public Backend {
 public:
  // The size is asked from the terminal at every frame.
  explicit AnsiBackend(int fd) : fd_(fd) {}
  // Appends to `sink` and reports the given size.
  AnsiBackend(std::string& sink, uint16_t width, uint16_t height)
      : sink_(&sink), size_{0, 0, width, height} {}

  // The size a string sink reports from now on.
  void set_size(uint16_t width, uint16_t height) { size_ = Rect{0, 0, width, height}; }
  // Off: cells keep their modifiers (bold, reverse, ...) but lose their colours.
  void set_colors(bool on) { colors_ = on; }
  // Bytes flushed so far.
  std::size_t bytes_written() const { return written_; }

  Result<Rect> size() const override;
  Status<> draw(std::span<const CellUpdate> updates) override;
  Status<> hide_cursor() override;
  Status<> show_cursor() override;
  Status<> clear() override;
  // An OSC 52 request: the text goes base64-encoded, so none of its bytes reach the terminal as they are.
  Status<> set_clipboard(std::string_view text) override;
  Status<> flush() override;
  bool colors() const override { return colors_; }

 private:
  int fd_ = -1;
  std::string* sink_ = nullptr;
  Rect size_;
  std::string out_;
  std::size_t written_ = 0;
  bool colors_ = true;
};

}  // namespace dyx::tui
