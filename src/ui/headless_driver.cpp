/*
 * Drives the app without a real terminal for a set number of turns. Each turn starts the autoloads
 * until they are done, opens the requested menu item once, draws to an 80x24 memory surface,
 * delivers worker answers and progress, and sends a tick when one is due. What the run saw is
 * gathered in Observed and may be printed as one compact JSON line at the end.
 */
#include "ui/headless_driver.hpp"

#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "platform/json.hpp"
#include "tui/memory_backend.hpp"
#include "tui/terminal.hpp"
#include "ui/delivery.hpp"
#include "ui/effect_runner.hpp"
#include "ui/screen.hpp"
#include "ui/tick_clock.hpp"

namespace dyx::ui {
namespace {

struct Observed {
  bool entered = false;
  bool progress_seen = false;
  bool status_seen = false;
};

// Only the first item with a matching id is activated; when none matches, entered stays false, so
// each turn tries again and the summary reports enter_done false.
void enter_by_id(state::AppState& app, Runtime& runtime, const std::string& id, Observed& observed) {
  for (const model::MenuItem& item : app.config.menu) {
    if (item.id != id) continue;
    run_update(app, runtime, state::msgs::ActivateMenuItem{item});
    observed.entered = true;
    return;
  }
}

std::string summary_line(const state::AppState& app, const Observed& observed) {
  // A result counts when the output view holds text, or when pane B of an open panel does.
  const bool result_present = app.output_text.has_value() || (app.panel && app.panel->b.text.has_value());
  Json summary = {{"enter_done", observed.entered},  {"ok", !app.error_text.has_value()},
                  {"progress_seen", observed.progress_seen}, {"result_present", result_present},
                  {"status_seen", observed.status_seen}, {"view", state::view_name(app.view)}};
  if (app.config_error) summary["config_error"] = *app.config_error;
  return compact_json(summary);
}

}  // namespace

Status<RunError> run_headless(state::AppState& app, const HeadlessSettings& settings,
                              std::shared_ptr<platform::DebugLog> debug) {
  tui::Terminal terminal(std::make_unique<tui::MemoryBackend>(80, 24));
  TickClock clock;
  Observed observed;
  Runtime runtime = Runtime::open(std::move(debug));

  for (uint64_t turn = 0; turn < settings.ticks; ++turn) {
    // Sent again each turn until the update marks the autoloads done.
    if (!app.autoloads_done) run_update(app, runtime, state::msgs::StartAutoloads{});
    if (settings.enter_id && !observed.entered) enter_by_id(app, runtime, *settings.enter_id, observed);
    // A drawing failure ends the run at once, and no summary line is printed.
    if (auto drawn = terminal.draw([&](tui::Frame& frame) { draw_screen(frame, app); }); !drawn) {
      runtime.note("quitting on an error: " + drawn.error());
      return fail(RunError{drawn.error(), {}});
    }
    deliver_load_results(app, runtime, false);
    // An event with a message marks status as seen; any event not yet done marks progress as seen.
    deliver_progress_events(app, runtime, [&](const state::ProgressEvent& event) {
      if (event.message) observed.status_seen = true;
      if (!event.done) observed.progress_seen = true;
    });
    if (clock.tick_due()) run_update(app, runtime, state::msgs::Tick{clock.last_tick()});
    std::this_thread::sleep_for(kTickPeriod);
  }

  runtime.note("quitting: the headless run is over after " + std::to_string(settings.ticks) + " turns");
  if (settings.summary) {
    const std::string line = summary_line(app, observed) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
  }
  return Ok{};
}

}  // namespace dyx::ui
