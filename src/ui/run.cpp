/*
 * Starts a run: installs the terminal restore handlers, opens the optional debug log, finds and
 * reads the configuration, builds the initial state around it, and hands that state to the
 * headless or interactive driver. A configuration that cannot be used does not stop the run: the
 * fallback configuration gives an empty menu, and the error is kept in the state. The error is
 * also printed on standard error after a run that returns success.
 */
#include "ui/run.hpp"

#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

#include "platform/child_groups.hpp"
#include "platform/debug_log.hpp"
#include "platform/files.hpp"
#include "tui/unicode.hpp"
#include "tui/terminal_restore.hpp"
#include "ui/discovery.hpp"
#include "ui/flags.hpp"
#include "ui/headless_driver.hpp"
#include "ui/interactive_driver.hpp"
#include "ui/settings.hpp"
#include "ui/startup.hpp"

namespace dyx::ui {
namespace {

std::shared_ptr<platform::DebugLog> open_debug_log(const std::optional<std::string>& path) {
  if (!path) return nullptr;
  auto opened = platform::DebugLog::open(*path);
  if (opened) return std::move(*opened);
  const std::string line = "dyx-tui: cannot write the log file " + platform::quoted(tui::sanitize(*path)) + ": " +
                           opened.error() + "\n";
  std::fputs(line.c_str(), stderr);
  return nullptr;
}

void note_config(platform::DebugLog& debug, const DiscoveredConfig& found) {
  debug.write("configuration found: " + found.path);
  if (found.config) {
    debug.write("configuration read: " + std::to_string(found.config->menu.size()) + " top-level entries");
  } else {
    debug.write("configuration not usable, the menu is empty: " + found.config.error());
  }
}

}  // namespace

Status<RunError> run(const std::optional<std::string>& config_path, const std::optional<std::string>& log_path) {
  // Installed before anything else runs, with quit_child_groups handed to the handlers.
  tui::install_terminal_restore_handlers(&platform::quit_child_groups);
  const std::shared_ptr<platform::DebugLog> debug = open_debug_log(log_path);
  if (debug) {
    std::string version = version_text();
    // version_text may end in a newline, which is dropped so the log entry stays one line.
    if (version.ends_with('\n')) version.pop_back();
    debug->write(version + " started");
  }
  DiscoveredConfig found = discover_config(config_path);
  if (debug) note_config(*debug, found);
  std::optional<std::string> config_error;
  // Taken before the move below, because build_initial_state consumes found.config.
  if (!found.config) config_error = found.config.error();
  state::AppState app = build_initial_state(
      found.config ? std::move(found.config).value() : model::AppConfig::fallback(), config_error);
  app.config_path = std::move(found.path);
  app.config_stamp = found.stamp;
  app.config_reload = read_reload_setting();
  app.options_ttl = read_options_ttl();
  app.now = std::chrono::steady_clock::now();
  const HeadlessSettings settings = read_headless_settings();
  // The author sees at once why the menu is empty: the welcome view shows the error.
  if (config_error && !settings.headless) app.view = state::View::Welcome;
  auto result = settings.headless ? run_headless(app, settings, debug) : run_interactive(app, debug);
  // Once the screen is gone, where the author can still read it; a failed run has its own error to tell.
  if (config_error && result) {
    const std::string line = "dyx-tui: " + tui::sanitize(*config_error) + "\n";
    std::fputs(line.c_str(), stderr);
  }
  return result;
}

}  // namespace dyx::ui
