#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/child_groups.hpp"
#include "ui/run.hpp"

int main() {
  // Writes to a closed pipe become errors instead of killing the program; children get the default back.
  std::signal(SIGPIPE, SIG_IGN);

  auto result = dyx::ui::run();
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
