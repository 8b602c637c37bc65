/*
 * Turns how a child ended, and how long it ran, into short texts, naming common signals from a
 * fixed table and falling back to the bare number.
 */
#include "platform/child_end_text.hpp"

#include <signal.h>

#include <array>
#include <utility>

namespace dyx::platform {
namespace {

std::string signal_name(int number) {
  static constexpr std::array<std::pair<int, const char*>, 15> kNames{{
      {SIGHUP, "SIGHUP"},
      {SIGINT, "SIGINT"},
      {SIGQUIT, "SIGQUIT"},
      {SIGILL, "SIGILL"},
      {SIGTRAP, "SIGTRAP"},
      {SIGABRT, "SIGABRT"},
      {SIGBUS, "SIGBUS"},
      {SIGFPE, "SIGFPE"},
      {SIGKILL, "SIGKILL"},
      {SIGUSR1, "SIGUSR1"},
      {SIGSEGV, "SIGSEGV"},
      {SIGUSR2, "SIGUSR2"},
      {SIGPIPE, "SIGPIPE"},
      {SIGALRM, "SIGALRM"},
      {SIGTERM, "SIGTERM"},
  }};
  for (const auto& [signal, name] : kNames) {
    if (signal == number) return name;
  }
  // A signal outside the table, such as 34, reads as "signal 34".
  return "signal " + std::to_string(number);
}

}  // namespace

std::string ending_text(const ChildEnd& end) {
  // An exit status wins when both an exit status and a signal are set; negative durations below
  // count as 0 ms.
  if (end.exit) return "exit status " + std::to_string(*end.exit);
  if (end.signal) return "killed by " + signal_name(*end.signal);
  return "ended without a status";
}

std::string duration_text(std::chrono::milliseconds ran) {
  const long long ms = ran.count() < 0 ? 0 : ran.count();
  if (ms < 1000) return std::to_string(ms) + " ms";
  if (ms < 60'000) {
    // Rounds to tenths: 4249 ms gives 42 tenths, "4.2 s", while 59960 ms rounds to 600 tenths and
    // falls through to the minute form, (59960 + 500) / 1000 = 60 seconds, "1 min 0 s".
    const long long tenths = (ms + 50) / 100;
    if (tenths < 600) return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
  }
  const long long seconds = (ms + 500) / 1000;
  return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
}

}  // namespace dyx::platform
