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

TEST(AnsiBackend, ColoursAndModifiersAsOneSgrEach) {
  struct Case {
    Style style;
    std::string sgr;
  };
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
    EXPECT_EQ(backend.bytes_written(), out.size());
  }
}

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

  Terminal terminal(std::make_unique<AnsiBackend>(-1));
  EXPECT_FALSE(terminal.draw([](Frame&) {}).ok());
}

}  // namespace
}  // namespace dyx::tui
