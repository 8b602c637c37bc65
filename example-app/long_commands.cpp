// Commands that run for a while and print plain lines rather than one answer: what a supervisor shows live.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "commands.hpp"

namespace dyx::example_app {
namespace {

void write_flushed(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

int ticker(const Args& args) {
  auto interval_ms = uint_option(args, "--interval-ms", 500);
  auto count = uint_option(args, "--count", 10);
  auto exit_code = uint_option(args, "--exit", 0);
  if (!interval_ms || !count || !exit_code || *exit_code > 255) {
    return usage_error("ticker [--interval-ms M] [--count N] [--exit CODE (0-255)]");
  }
  for (uint64_t tick = 1; tick <= *count; ++tick) {
    if (tick > 1) std::this_thread::sleep_for(std::chrono::milliseconds(*interval_ms));
    write_flushed("tick " + std::to_string(tick) + " of " + std::to_string(*count) + "\n");
  }
  return int(*exit_code);
}

int crash(const Args&) {
  write_flushed("connecting to the job queue\n");
  write_flushed("lost the connection to the job queue\n");
  return 1;
}

// Each line names what it carries, so a screen that dropped the control characters still reads sensibly. The
// C1 control is written as UTF-8 (U+009B, the one-character CSI), which keeps the line valid text.
int escapes(const Args&) {
  write_flushed(
      "window title: \x1b]0;owned by example-app\x07(title set)\n"
      "screen clear: \x1b[2J(screen cleared)\n"
      "cursor move: \x1b[3;3H(cursor moved)\n"
      "c1 control: \xc2\x9b" "31m(c1 red)\n"
      "plain line after the escapes\n");
  return 0;
}

// Numbered lines of about 80 bytes, buffered, until the time is up or nobody reads any more.
int flood(const Args& args) {
  auto seconds = uint_option(args, "--seconds", 1);
  if (!seconds) return usage_error("flood [--seconds N]");
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::seconds(*seconds);
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  char line[96] = "flood ";
  uint64_t lines = 0;
  while (!std::ferror(stdout)) {
    // Reading the clock costs more than a line: look at it every 256 lines.
    if (lines % 256 == 0 && Clock::now() >= end) break;
    char* cursor = std::to_chars(line + 6, line + 26, ++lines).ptr;
    const std::string_view payload = " the quick brown fox jumps over the lazy dog 0123456789 abcdef\n";
    cursor = std::copy(payload.begin(), payload.end(), cursor);
    std::fwrite(line, 1, size_t(cursor - line), stdout);
  }
  std::fprintf(stdout, "flood done: %llu lines\n", static_cast<unsigned long long>(lines));
  std::fflush(stdout);
  return 0;
}

}  // namespace dyx::example_app
