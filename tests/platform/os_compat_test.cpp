/*
 * Tests the system wrappers. open_pipe sets close-on-exec on both ends and non-blocking only when
 * asked, system_error_text gives the system's message for an error number, and
 * parse_decimal_double reads decimal text only.
 */
#include "platform/os_compat.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

namespace dyx::platform {
namespace {

TEST(OpenPipe, BothEndsCloseOnExecAndNonBlockingOnlyWhenAsked) {
  for (const PipeMode mode : {PipeMode::Blocking, PipeMode::NonBlocking}) {
    int fds[2] = {-1, -1};
    ASSERT_TRUE(open_pipe(fds, mode).ok());
    for (const int fd : fds) {
      EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
      EXPECT_EQ((::fcntl(fd, F_GETFL) & O_NONBLOCK) != 0, mode == PipeMode::NonBlocking);
    }
    // A byte written to fds[1] must come out of fds[0], so the array holds the read end first and
    // the write end second.
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    char byte = 0;
    EXPECT_EQ(::read(fds[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'x');
    ::close(fds[0]);
    ::close(fds[1]);
  }
}

TEST(SystemErrorText, IsTheSystemsWording) {
  EXPECT_EQ(system_error_text(ENOENT), "No such file or directory");
  // An unknown error number still gives some text rather than an empty string.
  EXPECT_FALSE(system_error_text(-12345).empty());
}

TEST(ParseDecimalDouble, ReadsDecimalNumbersOnly) {
  // Unlike parse_number, the words inf and nan are refused here. An out-of-range exponent still
  // gives infinity or zero.
  const std::pair<std::string, std::optional<double>> cases[] = {
      {"1.5", 1.5},
      {"-2.5e-1", -0.25},
      {".5", 0.5},
      {"5.", 5.0},
      {"+3E2", 300.0},
      {"0.1", 0.1},
      {"1e400", INFINITY},
      {"-1e400", -INFINITY},
      {"1e-400", 0.0},
      {"", std::nullopt},
      {"1e", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x1p3", std::nullopt},
      {"1,5", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(parse_decimal_double(text), expected) << text;
}

}  // namespace
}  // namespace dyx::platform
