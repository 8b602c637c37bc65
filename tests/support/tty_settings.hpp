#pragma once
// The line discipline's settings of a terminal, read and compared in tests.
#include <gtest/gtest.h>
#include <termios.h>

namespace dyx::testing {

inline termios tty_settings(int fd) {
  termios t{};
  EXPECT_EQ(tcgetattr(fd, &t), 0);
  return t;
}

inline void expect_same_flags(const termios& a, const termios& b) {
  EXPECT_EQ(a.c_iflag, b.c_iflag);
  EXPECT_EQ(a.c_oflag, b.c_oflag);
  EXPECT_EQ(a.c_cflag, b.c_cflag);
  EXPECT_EQ(a.c_lflag, b.c_lflag);
}

}  // namespace dyx::testing
