#include "ui/run.hpp"

#include <chrono>
#include <cstdio>

#include "platform/child_groups.hpp"
#include "tui/unicode.hpp"
#include "tui/terminal_restore.hpp"
#include "ui/discovery.hpp"
#include "ui/headless_driver.hpp"
#include "ui/interactive_driver.hpp"
#include "ui/settings.hpp"
#include "ui/startup.hpp"

namespace dyx::ui {

Status<RunError> run(const std::optional<std::string>& config_path) {
  tui::install_terminal_restore_handlers(&platform::quit_child_groups);
  DiscoveredConfig found = discover_config(config_path);
  std::optional<std::string> config_error;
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
  auto result = settings.headless ? run_headless(app, settings) : run_interactive(app);
  // Once the screen is gone, where the author can still read it; a failed run has its own error to tell.
  if (config_error && result) {
    const std::string line = "dyx-tui: " + tui::sanitize(*config_error) + "\n";
    std::fputs(line.c_str(), stderr);
  }
  return result;
}

}  // namespace dyx::ui
