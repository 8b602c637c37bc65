#include "ui/run.hpp"

#include "tui/raw_mode.hpp"
#include "platform/thread.hpp"
#include "ui/discovery.hpp"
#include "ui/headless_driver.hpp"
#include "ui/interactive_driver.hpp"
#include "ui/settings.hpp"
#include "ui/startup.hpp"

namespace dyx::ui {

Status<RunError> run() {
  auto config = discover_config();
  state::AppState app = build_initial_state(config ? std::move(config).value() : model::AppConfig::fallback());
  const HeadlessSettings settings = read_headless_settings();
  if (settings.headless) return run_headless(app, settings);
  platform::set_fatal_hook(&tui::restore_terminal_now);
  return run_interactive(app);
}

}  // namespace dyx::ui
