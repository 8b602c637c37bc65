#include "ui/run.hpp"

#include "platform/child_groups.hpp"
#include "tui/terminal_restore.hpp"
#include "ui/discovery.hpp"
#include "ui/headless_driver.hpp"
#include "ui/interactive_driver.hpp"
#include "ui/settings.hpp"
#include "ui/startup.hpp"

namespace dyx::ui {

Status<RunError> run(const std::optional<std::string>& config_path) {
  tui::install_terminal_restore_handlers(&platform::quit_child_groups);
  auto config = discover_config(config_path);
  state::AppState app = build_initial_state(config ? std::move(config).value() : model::AppConfig::fallback());
  const HeadlessSettings settings = read_headless_settings();
  if (settings.headless) return run_headless(app, settings);
  return run_interactive(app);
}

}  // namespace dyx::ui
