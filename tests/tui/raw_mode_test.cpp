/*
 * Checks enable_raw_mode() and disable_raw_mode() on a pseudo-terminal. Raw mode turns off
 * signals, line editing, echo, flow control and carriage-return translation while keeping output
 * processing. Disabling restores the settings saved before the first enable. A pipe shows the
 * failure message when the descriptor is not a terminal.
 */
#include "tui/raw_mode.hpp"

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "support/pty.hpp"
#include "support/tty_settings.hpp"

namespace {

using namespace dyx::tui;

using dyx::testing::expect_same_flags;
using dyx::testing::tty_settings;

TEST(RawMode, KeysArriveRawAndDisablingPutsTheOriginalBack) {
  dyx::testing::Pty pty;
  ASSERT_TRUE(pty.ok());
  const termios original = tty_settings(pty.slave());

  ASSERT_TRUE(enable_raw_mode(pty.slave()).ok());
  const termios raw = tty_settings(pty.slave());
  EXPECT_EQ(raw.c_lflag & (ISIG | ICANON | ECHO | IEXTEN), 0u);  // Ctrl+C is a key, not a signal
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
  // OPOST stays set, so output processing is left in place.
  EXPECT_NE(raw.c_oflag & OPOST, 0u);
  // VMIN 1: a read waits for at least one byte.
  EXPECT_EQ(raw.c_cc[VMIN], 1);

  ASSERT_TRUE(enable_raw_mode(pty.slave()).ok());  // twice: the first settings stay remembered
  ASSERT_TRUE(disable_raw_mode().ok());
  expect_same_flags(tty_settings(pty.slave()), original);
  // A second disable after the restore still reports success.
  EXPECT_TRUE(disable_raw_mode().ok());
}

TEST(RawMode, FailsOnSomethingThatIsNotATerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  auto status = enable_raw_mode(fds[0]);
  ::close(fds[0]);
  ::close(fds[1]);
  ASSERT_FALSE(status.ok());
  // The message is the fixed prefix followed by the system's text for ENOTTY.
  EXPECT_EQ(status.error(), "failed to enable raw mode: Inappropriate ioctl for device");
}

}  // namespace
