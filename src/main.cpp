#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/child_groups.hpp"
#include "ui/config_check.hpp"
#include "ui/flags.hpp"
#include "ui/run.hpp"
#include "ui/settings.hpp"

namespace {

// Help and version go to standard output, and the program ends there.
[[noreturn]] void print_and_exit(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const dyx::ui::Flags flags = dyx::ui::parse_flags(args);
  std::fputs(dyx::ui::ignored_warning(flags.ignored).c_str(), stderr);
  if (flags.usage_error) {
    std::fputs((*flags.usage_error + "\n").c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(2);
  }
  if (flags.action == dyx::ui::Flags::Action::Help) print_and_exit(dyx::ui::usage_text());
  if (flags.action == dyx::ui::Flags::Action::Version) print_and_exit(dyx::ui::version_text());
  if (flags.action == dyx::ui::Flags::Action::Check) std::_Exit(dyx::ui::run_check(flags.config_path, flags.strict));

  // Writes to a closed pipe become errors instead of killing the program; children get the default back.
  std::signal(SIGPIPE, SIG_IGN);

  auto result = dyx::ui::run(flags.config_path, dyx::ui::read_log_path(flags.log_file));
  int status = 0;
  if (!result) {
    std::string report = "Error: " + result.error().message + "\n";
    if (!result.error().causes.empty()) {
      report += "\nCaused by:\n";
      for (const std::string& cause : result.error().causes) report += "    " + cause + "\n";
    }
    std::fputs(report.c_str(), stderr);
    status = 1;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  // Quitting waits for children only a short grace, and leaves none behind.
  dyx::platform::quit_child_groups();
  // Workers may still be running: no static destructors under their feet.
  std::_Exit(status);
}
