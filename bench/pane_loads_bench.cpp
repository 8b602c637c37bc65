// The time from a key to the redrawn frame while pane loads are in flight: four pane commands that take their time
// (a panel's two panes, a nested panel's two sub-panes), then keys that start more of them. No command runs on the
// main thread, so neither waits for a child.
#include <benchmark/benchmark.h>

#include <string>

#include "app/update.hpp"
#include "platform/child_groups.hpp"
#include "tui/ansi_backend.hpp"
#include "tui/terminal.hpp"
#include "ui/delivery.hpp"
#include "ui/effect_runner.hpp"
#include "ui/key_dispatch.hpp"
#include "ui/screen.hpp"
#include "widgets/menu.hpp"

namespace {

using namespace dyx;
using Kind = tui::KeyCode::Kind;

// Longer than a measurement, so the loads stay in flight throughout; ended with the benchmark, or by themselves
// soon after when their worker had not started them yet.
constexpr const char* kSlow = "sleep 5";

model::MenuItem panel_entry(std::string id) {
  model::MenuItem item;
  item.id = std::move(id);
  item.title = "Panel " + item.id;
  item.widget = "panel";
  item.pane_a_cmd = kSlow;
  item.pane_b_cmd = kSlow;
  return item;
}

struct Screen {
  std::string sink;
  tui::Terminal terminal{std::make_unique<tui::AnsiBackend>(sink, 200, 60)};

  // One turn of the loop after a key: the answers that came, then the frame.
  void turn(state::AppState& app, ui::Runtime& runtime) {
    ui::deliver_load_results(app, runtime, true);
    sink.clear();
    (void)terminal.draw([&](tui::Frame& frame) { ui::draw_screen(frame, app); });
  }
};

// A panel opened from the menu, and a nested panel chosen inside it: four loads that do not end.
void open_four_loads(state::AppState& app, ui::Runtime& runtime) {
  app.config.menu = {panel_entry("outer")};
  ui::run_effects(app, runtime, app::update(app, state::msgs::ActivateMenuItem{app.config.menu[0]}));
  ui::run_effects(app, runtime, app::update(app, state::msgs::ActivateMenuItem{panel_entry("nested")}));
}

// Down and Up in turn on the navigation list, each followed by its frame.
void BM_KeyToFrameWhileFourLoadsRun(benchmark::State& state) {
  state::AppState app;
  ui::Runtime runtime = ui::Runtime::open();
  Screen screen;
  open_four_loads(app, runtime);
  app.pane_focus = false;
  bool down = true;
  for (auto _ : state) {
    (void)ui::dispatch_key(app, runtime, tui::KeyEvent{tui::KeyCode::of(down ? Kind::Down : Kind::Up), {}});
    screen.turn(app, runtime);
    down = !down;
  }
  platform::terminate_child_groups();
}
BENCHMARK(BM_KeyToFrameWhileFourLoadsRun)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Enter on a nested panel in a pane menu while four loads run: the key itself starts two more.
void BM_KeyStartingLoadsToFrame(benchmark::State& state) {
  state::AppState app;
  ui::Runtime runtime = ui::Runtime::open();
  Screen screen;
  open_four_loads(app, runtime);
  model::AppConfig menu;
  menu.menu = {panel_entry("chosen")};
  for (auto _ : state) {
    state.PauseTiming();
    app.panel->content = widgets::MenuWidget::create("Pane B — Menu", menu);
    state.ResumeTiming();
    (void)ui::dispatch_key(app, runtime, tui::KeyEvent{tui::KeyCode::of(Kind::Enter), {}});
    screen.turn(app, runtime);
  }
  platform::terminate_child_groups();
}
BENCHMARK(BM_KeyStartingLoadsToFrame)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
