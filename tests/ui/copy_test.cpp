#include "ui/copy.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base64.hpp"
#include "tui/ansi_backend.hpp"

namespace dyx::ui {
namespace {

TEST(Copy, BoundAndMessages) {
  struct Case {
    std::optional<std::string> text;
    std::string message;
    bool sent;
  };
  const std::vector<Case> cases = {
      {std::nullopt, "Nothing to copy", false},
      {"", "Nothing to copy", false},
      {"x", "Copied 1 byte", true},
      {"{\n  \"ok\": true\n}", "Copied 16 bytes", true},
      {std::string(kCopyMaxBytes, 'a'), "Copied 1048576 bytes", true},
      {std::string(kCopyMaxBytes + 1, 'a'), "Too large to copy", false},
  };
  for (const Case& c : cases) {
    std::string out;
    tui::Terminal terminal(std::make_unique<tui::AnsiBackend>(out, 10, 2));
    const auto text = c.text ? std::optional<std::string_view>(*c.text) : std::nullopt;
    EXPECT_EQ(copy_to_clipboard(terminal, text), c.message);
    EXPECT_EQ(out, c.sent ? "\x1b]52;c;" + platform::base64_encode(*c.text) + "\a" : "") << c.message;
  }
  tui::Terminal broken(std::make_unique<tui::AnsiBackend>(-1));
  EXPECT_EQ(copy_to_clipboard(broken, "x").rfind("Copy failed: failed to write to the terminal", 0), 0u);
}

TEST(Copy, OutputViewOffersTheAnswerElseTheError) {
  state::AppState app;
  EXPECT_EQ(output_copy_text(app), std::nullopt);
  app.error_text = "Command failed";
  EXPECT_EQ(output_copy_text(app), "Command failed");
  app.output_text = "{\n  \"a\": 1\n}";
  EXPECT_EQ(output_copy_text(app), "{\n  \"a\": 1\n}");
}

}  // namespace
}  // namespace dyx::ui
