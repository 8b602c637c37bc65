#pragma once
// Events from a terminal file descriptor, with a time-out.
#include <chrono>
#include <optional>

#include "platform/result.hpp"
#include "tui/event.hpp"
#include "tui/input_decoder.hpp"

namespace dyx::tui {

class TerminalInput {
 public:
  using Clock = std::chrono::steady_clock;

  // How long the rest of an escape sequence may take before a lone ESC counts as the Esc key.
  static constexpr std::chrono::milliseconds kSequenceWait{30};
  // How long a paste may pause before its end marker; then it ends where it stands and keys act again.
  static constexpr std::chrono::milliseconds kPasteWait{500};

  // Also starts listening for window size changes (SIGWINCH), reported as ResizeEvent with the size of `fd`.
  explicit TerminalInput(int fd = 0, std::chrono::milliseconds sequence_wait = kSequenceWait,
                         std::chrono::milliseconds paste_wait = kPasteWait);

  // True as soon as an event is ready; false when none came within `timeout`, or as soon as `wake_fd` (when not
  // -1) is readable: its bytes are left to its owner. Fails when reading fails or the input was closed and
  // everything before the close has been read.
  Result<bool> poll(std::chrono::milliseconds timeout, int wake_fd = -1);
  // The next event, waiting as long as it takes.
  Result<Event> read();

 private:
  Result<bool> wait(std::optional<Clock::time_point> deadline, int wake_fd);
  Status<> read_bytes();

  int fd_;
  std::chrono::milliseconds sequence_wait_;
  std::chrono::milliseconds paste_wait_;
  InputDecoder decoder_;
  std::optional<Event> ready_;
  // When held-back bytes (a lone ESC) stop waiting for the rest of a sequence.
  std::optional<Clock::time_point> prefix_deadline_;
  // When the paste in progress is cut short.
  std::optional<Clock::time_point> paste_deadline_;
  bool closed_ = false;
};

}  // namespace dyx::tui
