/*
 * Checks the debug log file. Each write becomes one line led by a UTC stamp to the millisecond,
 * with control characters and non-UTF-8 bytes written as escapes. Past a size bound, the file is
 * cut back so that whole newer lines remain. Opening refuses anything but a regular file, and
 * reports the reason as text.
 */
#include "platform/debug_log.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace dyx::platform {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A whole line is a date, a time to the millisecond and a Z, then a space and the event text.
const std::regex kStamp("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}Z .*");

TEST(DebugLog, OneLinePerEventAfterItsTimeInUtcWithControlsEscaped) {
  testing::TempDir dir;
  const std::string path = dir.str() + "/debug.log";
  auto log = DebugLog::open(path);
  ASSERT_TRUE(log) << log.error();
  (*log)->write("worker error: Command failed\nexample-app: \x1b[31mred\x1b[0m\t\xc2\x85 \xff é");
  const std::string text = read_file(path);
  // Drops the trailing newline before matching, because . in the pattern does not match a line
  // terminator.
  ASSERT_TRUE(std::regex_match(text.substr(0, text.size() - 1), kStamp)) << text;
  EXPECT_TRUE(text.ends_with(
      " worker error: Command failed\\x0aexample-app: \\x1b[31mred\\x1b[0m\\x09\\u0085 \\xff é\n"))
      << text;
  // The last three digits of the millisecond count, 007, become the zero-padded .007 field.
  EXPECT_EQ(utc_timestamp(std::chrono::system_clock::time_point(std::chrono::milliseconds(1'766'020'188'007))),
            "2025-12-18T01:09:48.007Z");
}

// Past the bound, the newest half stays, from the start of a line: a cut line goes with the oldest half.
TEST(DebugLog, PastItsBoundTheOldestHalfGoesFromALineStart) {
  testing::TempDir dir;
  // The text from the earlier run must be gone once the bound has been passed.
  const std::string path = dir.write("debug.log", "an older run\n");
  constexpr size_t kBound = 1000;
  auto log = DebugLog::open(path, kBound);
  ASSERT_TRUE(log) << log.error();
  // Forty events with 0 to 6 dots each (i % 7) overflow the 1000-byte bound; event 39 gets 39 % 7
  // = 4 dots.
  for (int i = 0; i < 40; ++i) (*log)->write("event " + std::to_string(i) + std::string(size_t(i % 7), '.'));
  const std::string text = read_file(path);
  EXPECT_LE(text.size(), kBound);
  const std::vector<std::string> lines = lines_of(text);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(text.ends_with("event 39....\n")) << text;
  // Stays at -1 until the first line, whose number depends on where the cut fell; after that, each
  // line must be one more than the last.
  int expected = -1;
  for (const std::string& line : lines) {
    ASSERT_TRUE(std::regex_match(line, kStamp)) << "not a whole line: " << line;
    const int number = std::stoi(line.substr(line.find("event ") + 6));
    if (expected >= 0) {
      EXPECT_EQ(number, expected) << "lines go in order, none missing";
    }
    expected = number + 1;
  }
  EXPECT_EQ(text.find("an older run"), std::string::npos);
}

TEST(DebugLog, OnlyARegularFileWillDo) {
  testing::TempDir dir;
  const std::string fifo = dir.str() + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string error;
  };
  // A directory and a FIFO both exist but are refused, and a missing parent folder gives the
  // system's error text.
  for (const Case& c : {Case{dir.str(), "not a regular file"}, Case{fifo, "not a regular file"},
                        Case{dir.str() + "/missing/debug.log", "No such file or directory"}}) {
    auto log = DebugLog::open(c.path);
    ASSERT_FALSE(log) << c.path;
    EXPECT_EQ(log.error(), c.error) << c.path;
  }
}

}  // namespace
}  // namespace dyx::platform
