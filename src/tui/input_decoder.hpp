#pragma once
// Turns the bytes a terminal sends into events. Pure: no I/O, no clock.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "tui/event.hpp"

namespace dyx::tui {

class InputDecoder {
 public:
  // A longer paste (ESC [ 200 ~ up to ESC [ 201 ~) is kept out of memory: its bytes are dropped up to the end
  // marker and it arrives as a PasteEvent that says it was too large.
  static constexpr size_t kMaxPaste = size_t(1) << 20;

  // Bytes may arrive in pieces of any size; a sequence cut between two feeds is completed by the next one.
  void feed(std::string_view bytes);

  // The next complete event, or nothing until more bytes (or flush_pending) arrive.
  std::optional<Event> next();

  // After next() ran dry: whether bytes are held back because they may start a longer sequence
  // (a lone ESC, a cut escape sequence or UTF-8 character). A paste in progress does not count.
  bool has_pending_prefix() const;

  // No more bytes are coming soon: resolve the held-back bytes as they stand (a lone ESC becomes Esc,
  // ESC [ becomes Alt+[, a cut character becomes U+FFFD, a cut escape sequence is dropped).
  void flush_pending();

  // Whether a paste has begun and not ended yet.
  bool in_paste() const { return in_paste_; }
  // Ends the paste in progress where it stands: what came so far is its text, what follows is keys again.
  void end_paste();

 private:
  std::optional<Event> decode(bool at_end);
  std::optional<Event> continue_paste();
  Event finish_paste();

  std::string bytes_;
  size_t pos_ = 0;  // first byte of bytes_ not yet decoded
  bool in_paste_ = false;
  std::string paste_;
  bool paste_too_large_ = false;
  std::deque<Event> flushed_;
};

}  // namespace dyx::tui
