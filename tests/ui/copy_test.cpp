/*
 * Checks what copying to the terminal clipboard sends and what message it returns. Text stripped
 * of control sequences goes out base64-encoded in one OSC 52 sequence. Empty results send nothing,
 * and a sequence over the bound is refused. The output view's copy source prefers the answer over
 * the error.
 */
#include "ui/copy.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base64.hpp"
#include "tui/ansi_backend.hpp"

namespace dyx::ui {
namespace {

// The bound is on the sequence the terminal receives; what is sent is the text without its controls.
TEST(Copy, BoundAndMessages) {
  struct Case {
    std::optional<std::string> text;
    std::string message;
    std::optional<std::string> sent;
  };
  // 786426 bytes encode to 262142 × 4 = 1048568 base64 bytes. With the 7-byte prefix and the BEL,
  // the sequence is exactly 1048576 bytes. One byte more needs another 4-byte group and is
  // refused.
  const std::string largest(kCopyMaxBytes, 'a');
  const std::vector<Case> cases = {
      {std::nullopt, "Nothing to copy", std::nullopt},
      {"", "Nothing to copy", std::nullopt},
      {"\x1b[201~\r", "Nothing to copy", std::nullopt},
      {"x", "Sent 1 byte to the terminal's clipboard", "x"},
      {"{\n  \"ok\": true\n}", "Sent 16 bytes to the terminal's clipboard", "{\n  \"ok\": true\n}"},
      {"ok; touch ~/pwned #\x1b[201~\n", "Sent 20 bytes to the terminal's clipboard", "ok; touch ~/pwned #\n"},
      {largest, "Sent 786426 bytes to the terminal's clipboard", largest},
      {largest + "\x1b[0m", "Sent 786426 bytes to the terminal's clipboard", largest},
      {largest + "a", "Too large to copy (limit 768 KiB)", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string out;
    tui::Terminal terminal(std::make_unique<tui::AnsiBackend>(out, 10, 2));
    const auto text = c.text ? std::optional<std::string_view>(*c.text) : std::nullopt;
    EXPECT_EQ(copy_to_clipboard(terminal, text), c.message);
    EXPECT_EQ(out, c.sent ? "\x1b]52;c;" + platform::base64_encode(*c.sent) + "\a" : "") << c.message;
    EXPECT_LE(out.size(), kClipboardSequenceMax);
  }
  tui::Terminal broken(std::make_unique<tui::AnsiBackend>(-1));
  // A backend on descriptor -1 cannot write, and the message only has to start with the failure
  // text.
  EXPECT_EQ(copy_to_clipboard(broken, "x").rfind("Copy failed: failed to write to the terminal", 0), 0u);
}

TEST(Copy, OutputViewOffersTheAnswerElseTheError) {
  state::AppState app;
  // With neither answer nor error there is nothing to offer.
  EXPECT_EQ(output_copy_text(app), std::nullopt);
  app.error_text = "Command failed";
  EXPECT_EQ(output_copy_text(app), "Command failed");
  app.output_text = "{\n  \"a\": 1\n}";
  EXPECT_EQ(output_copy_text(app), "{\n  \"a\": 1\n}");
}

}  // namespace
}  // namespace dyx::ui
