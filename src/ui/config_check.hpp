#pragma once
// `dyx-tui --check`: the configuration and every pane document it reaches, read by the program's own readers,
// with each problem placed as FILE:LINE:COLUMN. No command runs.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/discovery.hpp"

namespace dyx::ui {

struct CheckReport {
  std::vector<std::string> lines;  // "FILE:LINE:COLUMN: error|warning: text", in the order found
  size_t errors = 0;
  size_t warnings = 0;
};

CheckReport check_config(const ConfigFile& file);

// "nav.yaml: 2 errors, 1 warning", naming the file checked.
std::string check_summary(const std::string& file, const CheckReport& report);

// Prints the findings and the summary on standard output, the file chosen first when no path was given. The
// exit status: 0 without errors, 1 with one (a warning counts under `strict`).
int run_check(const std::optional<std::string>& path, bool strict);

}  // namespace dyx::ui
