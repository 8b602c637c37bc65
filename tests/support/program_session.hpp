#pragma once
// The real program in tmux on a menu of a test's own.
#include <string>

#include "support/program_run.hpp"
#include "support/temp_dir.hpp"
#include "support/tmux_session.hpp"

namespace dyx::testing {

// The program on the menu `nav_yaml`, written as nav.yaml into `dir` (also its working folder), with the demo
// application, in a 100×30 terminal. Then `after` runs, and the shell stays a minute so that the last screen can be
// read.
inline TmuxSession::Options program_on_menu(const TempDir& dir, const std::string& nav_yaml,
                                            const std::string& after = "") {
  return {100,
          30,
          {{"DYX_APP_BIN", bin_path("example-app")}, {"DYX_TUI_NAV", dir.write("nav.yaml", nav_yaml)}},
          dir.str(),
          "'" + bin_path("dyx-tui") + "'; " + after + "sleep 60"};
}

}  // namespace dyx::testing
