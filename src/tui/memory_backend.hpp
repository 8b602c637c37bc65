#pragma once
#include <cstdint>
#include <string>

#include "tui/backend.hpp"
#include "tui/buffer.hpp"

namespace dyx::tui {

// An off-screen surface of a fixed size: the headless screen, and the surface of drawing tests.
class MemoryBackend : public Backend {
 public:
  MemoryBackend(uint16_t width, uint16_t height) : buffer_(Rect{0, 0, width, height}) {}

  const Buffer& buffer() const { return buffer_; }
  bool cursor_hidden() const { return cursor_hidden_; }
  // What was last put on the clipboard.
  const std::string& clipboard() const { return clipboard_; }
  // A new size, as a terminal window resized by the user (the content is blanked).
  void resize(uint16_t width, uint16_t height) { buffer_.resize(Rect{0, 0, width, height}); }

  Result<Rect> size() const override { return buffer_.area(); }
  Status<> draw(std::span<const CellUpdate> updates) override;
  Status<> hide_cursor() override;
  Status<> show_cursor() override;
  Status<> clear() override;
  Status<> set_clipboard(std::string_view text) override {
    clipboard_ = text;
    return Ok{};
  }
  Status<> flush() override { return Ok{}; }

 private:
  Buffer buffer_;
  bool cursor_hidden_ = false;
  std::string clipboard_;
};

}  // namespace dyx::tui
