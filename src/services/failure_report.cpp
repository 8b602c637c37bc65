#include "services/failure_report.hpp"

#include <signal.h>

#include <array>
#include <utility>

#include "tui/strip_controls.hpp"

namespace dyx::services {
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
  return "signal " + std::to_string(number);
}

}  // namespace

std::string ending_text(const platform::ChildEnd& end) {
  if (end.exit) return "exit status " + std::to_string(*end.exit);
  if (end.signal) return "killed by " + signal_name(*end.signal);
  return "ended without a status";
}

std::string duration_text(std::chrono::milliseconds ran) {
  const long long ms = ran.count() < 0 ? 0 : ran.count();
  if (ms < 1000) return std::to_string(ms) + " ms";
  if (ms < 60'000) {
    const long long tenths = (ms + 50) / 100;
    if (tenths < 600) return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
  }
  const long long seconds = (ms + 500) / 1000;
  return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
}

std::string stderr_tail_lines(std::string_view text, size_t lines) {
  const std::string clean = tui::strip_controls(text);
  std::string_view rest(clean);
  while (!rest.empty() && (rest.back() == '\n' || rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
  if (lines == 0) return {};
  size_t start = rest.size();  // the line feed before the lines kept so far
  for (size_t taken = 0; taken < lines; ++taken) {
    const size_t newline = start == 0 ? std::string_view::npos : rest.rfind('\n', start - 1);
    if (newline == std::string_view::npos) return std::string(rest);
    start = newline;
  }
  return std::string(rest.substr(start + 1));
}

std::string command_failed(std::string_view shown, std::string_view stderr_text, const platform::ChildEnd& end) {
  std::string text = "Command failed: ";
  text += shown;
  text += "\n";
  text += stderr_text;
  if (!stderr_text.empty() && stderr_text.back() != '\n') text += "\n";
  text += ending_text(end) + " after " + duration_text(end.ran);
  return text;
}

}  // namespace dyx::services
