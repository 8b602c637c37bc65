#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/result.hpp"
#include "tui/backend.hpp"
#include "tui/buffer.hpp"
#include "tui/frame.hpp"

namespace dyx::tui {

// Double-buffered drawing: each frame is drawn whole into a buffer, and only the cells that differ
// from the previous frame go to the backend. The first frame hides the cursor; after a size change
// the surface is cleared and the frame drawn whole.
class Terminal {
 public:
  explicit Terminal(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  // Shows the cursor if it is hidden; a failure is reported on standard error.
  ~Terminal();

  Status<> draw(const std::function<void(Frame&)>& render);
  Status<> show_cursor();
  // Puts the text on the system clipboard at once.
  Status<> set_clipboard(std::string_view text);
  // Something else drew on the surface (e.g. while the program was stopped): the next frame clears it, is drawn
  // whole, and hides the cursor again.
  void forget_screen() {
    drawn_ = false;
    cursor_hidden_ = false;
  }
  Backend& backend() { return *backend_; }

 private:
  Status<> present();

  std::unique_ptr<Backend> backend_;
  Buffer current_;
  Buffer previous_;
  std::vector<CellUpdate> updates_;
  bool drawn_ = false;
  // The surface was cleared and shows nothing of previous_.
  bool blank_surface_ = false;
  bool cursor_hidden_ = false;
};

}  // namespace dyx::tui
