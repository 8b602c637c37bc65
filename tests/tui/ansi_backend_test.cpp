/*
 * Checks what AnsiBackend writes, into a string or into a descriptor. Cell updates become cursor
 * moves plus one SGR per style change. With colours off, only modifiers remain. Clipboard text
 * goes through Terminal encoded. Write failures come back as error values. Each case makes a fresh
 * backend, so bytes_written starts from zero.
 */
#include "tui/ansi_backend.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tui/buffer.hpp"
#include "tui/terminal.hpp"

namespace dyx::tui {
namespace {

// Both cells share one style, so a single SGR precedes "xy" and one "\x1b[0m" ends the output;
// cell (1,1) is addressed as "\x1b[2;2H" because the terminal counts from 1.
TEST(AnsiBackend, ColoursAndModifiersAsOneSgrEach) {
  struct Case {
    Style style;
    std::string sgr;
  };
  // The cases cover named colours as single codes (36, 90, 97, 104), palette indices as 38;5/48;5,
  // RGB as 38;2/48;2, and modifiers in the order 1,2,3,4,7; every SGR begins with 0 to reset
  // first.
  const std::vector<Case> cases = {
      {Style{}.with_fg(colors::Cyan), "0;36"},
      {Style{}.with_fg(colors::DarkGray), "0;90"},
      {Style{}.with_fg(colors::White).with_bg(Color::indexed(12)), "0;97;104"},
      {Style{}.with_fg(Color::indexed(200)).with_bg(Color::indexed(17)), "0;38;5;200;48;5;17"},
      {Style{}.with_fg(colors::Orange).with_bg(Color::rgb(1, 2, 3)), "0;38;2;255;165;0;48;2;1;2;3"},
      {Style{}.bold().dim().italic().underlined().reversed().with_bg(colors::Black), "0;1;2;3;4;7;40"},
  };
  for (const auto& c : cases) {
    Buffer buf(Rect{0, 0, 3, 2});
    buf.set_string(1, 1, "xy", c.style, 2);
    const std::vector<CellUpdate> updates = {{1, 1, &buf.at(1, 1)}, {2, 1, &buf.at(2, 1)}};
    std::string out;
    AnsiBackend backend(out, 3, 2);
    ASSERT_TRUE(backend.draw(updates).ok());
    ASSERT_TRUE(backend.flush().ok());
    EXPECT_EQ(out, "\x1b[2;2H\x1b[" + c.sgr + "mxy\x1b[0m") << c.sgr;
    // bytes_written has to match exactly what reached the string.
    EXPECT_EQ(backend.bytes_written(), out.size());
  }
}

// Neighbouring cells whose remaining styles are equal share one SGR ("bc" under "0;7m"), and
// "\x1b[0m" is written before a cell that returns to the default.
TEST(AnsiBackend, WithoutColoursOnlyModifiersAreWritten) {
  struct Case {
    std::vector<Style> styles;  // of three cells in a row
    std::string out;
  };
  const Style red = Style{}.with_fg(colors::Red);
  const std::vector<Case> cases = {
      // Colour changes alone write nothing: the cells draw in the terminal's own colours.
      {{red, Style{}.with_bg(Color::rgb(1, 2, 3)), Style{}}, "\x1b[1;1Habc"},
      {{red.bold(), red.reversed(), Style{}.with_fg(colors::Blue).reversed()},
       "\x1b[1;1H\x1b[0;1ma\x1b[0;7mbc\x1b[0m"},
      // The highlight colour marks focus and choice: it turns bold.
      {{Style{}.with_fg(colors::Orange), Style{}.with_fg(colors::Orange).bold(), red},
       "\x1b[1;1H\x1b[0;1mab\x1b[0mc"},
  };
  for (const auto& c : cases) {
    Buffer buf(Rect{0, 0, 3, 1});
    for (uint16_t x = 0; x < 3; ++x) buf.set_string(x, 0, std::string(1, char('a' + x)), c.styles[x], 1);
    const std::vector<CellUpdate> updates = {{0, 0, &buf.at(0, 0)}, {1, 0, &buf.at(1, 0)}, {2, 0, &buf.at(2, 0)}};
    std::string out;
    AnsiBackend backend(out, 3, 1);
    backend.set_colors(false);
    ASSERT_TRUE(backend.draw(updates).ok());
    ASSERT_TRUE(backend.flush().ok());
    EXPECT_EQ(out, c.out);
  }
}

// The request is OSC 52 ending in BEL, with the text encoded, so raw control bytes never reach the
// terminal.
TEST(AnsiBackend, ClipboardTextTravelsEncoded) {
  std::string out;
  Terminal terminal(std::make_unique<AnsiBackend>(out, 3, 1));
  // Escape, BEL and C1 bytes inside the text cannot end the request or start another sequence.
  ASSERT_TRUE(terminal.set_clipboard("a\x1b]0;x\a\xc2\x9b").ok());
  EXPECT_EQ(out, "\x1b]52;c;YRtdMDt4B8Kb\a");
}

// Reading the pipe's other end shows that flush actually delivered the six bytes of the
// show-cursor sequence to the descriptor.
TEST(AnsiBackend, WritesToTheDescriptor) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  AnsiBackend backend(fds[1]);
  ASSERT_TRUE(backend.show_cursor().ok());
  ASSERT_TRUE(backend.flush().ok());
  EXPECT_EQ(backend.bytes_written(), 6u);
  char got[16] = {};
  EXPECT_EQ(::read(fds[0], got, sizeof got), 6);
  EXPECT_EQ(std::string(got), "\x1b[?25h");
  ::close(fds[0]);
  ::close(fds[1]);
}

// hide_cursor succeeds because the failure only surfaces at flush, when writing to a read-only
// descriptor fails; rfind(prefix, 0) == 0 tests that the message starts with the prefix.
TEST(AnsiBackend, DescriptorErrorsAreValues) {
  const int fd = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  AnsiBackend backend(fd);
  EXPECT_FALSE(backend.size().ok());  // not a terminal
  ASSERT_TRUE(backend.hide_cursor().ok());
  auto flushed = backend.flush();
  ASSERT_FALSE(flushed.ok());
  EXPECT_EQ(flushed.error().rfind("failed to write to the terminal: ", 0), 0u) << flushed.error();
  ::close(fd);

  // With descriptor -1, drawing a whole frame through Terminal must return an error, not report
  // success.
  Terminal terminal(std::make_unique<AnsiBackend>(-1));
  EXPECT_FALSE(terminal.draw([](Frame&) {}).ok());
}

}  // namespace
}  // namespace dyx::tui
