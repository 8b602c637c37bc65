#include "ui/run.hpp"

#include "platform/child_groups.hpp"
#include "platform/thread.hpp"
#include "tui/raw_mode.hpp"
#include "tui/terminal_restore.hpp"
#include "ui/discovery.hpp"
#include "ui/headless_driver.hpp"
#include "ui/interactive_driver.hpp"
#include "ui/settings.hpp"
#include "ui/startup.hpp"

namespace dyx::ui {

namespace {

// For the ways out that skip the normal quit: signals and the fatal error.
void restore_and_end_children() {
  tui::restore_terminal_now();
  platform::quit_child_groups();
}

}  // namespace

Status<RunError> run(const std::optional<std::string>& config_path) {
  platform::set_fatal_hook(&restore_and_end_children);
  tui::install_terminal_restore_handlers(&platform::quit_child_groups);
  auto config = discover_config(config_path);
  state::AppState app = build_initial_state(config ? std::move(config).value() : model::AppConfig::fallback());
  const HeadlessSettings settings = read_headless_settings();
  if (settings.headless) return run_headless(app, settings);
  return run_interactive(app);
}

}  // namespace dyx::ui
