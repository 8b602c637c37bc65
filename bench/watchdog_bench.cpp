// A watchdog under load: four commands printing as fast as they can while the screen is redrawn five times a
// second and a key is pressed every turn. Reports the program's CPU share (its own threads; the children are
// not counted), its peak memory, and the time from a key press to the redrawn frame. The idle case (commands
// that print nothing) is the floor. DYX_BENCH_WATCHDOG_SECONDS sets how long each case runs (default 30).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/update.hpp"
#include "services/supervisor.hpp"
#include "tui/ansi_backend.hpp"
#include "tui/terminal.hpp"
#include "ui/effect_runner.hpp"
#include "ui/key_dispatch.hpp"
#include "ui/screen.hpp"
#include "widgets/watchdog.hpp"

namespace {

using namespace dyx;
using Clock = std::chrono::steady_clock;

int seconds() {
  const char* text = std::getenv("DYX_BENCH_WATCHDOG_SECONDS");
  const int value = text ? std::atoi(text) : 0;
  return value > 0 ? value : 30;
}

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto as_seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return as_seconds(usage.ru_utime) + as_seconds(usage.ru_stime);
}

double peak_rss_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Each command ends by itself after the run, so no child outlives the benchmark by much.
std::string command(bool busy, int index, int run_seconds) {
  const std::string duration = std::to_string(run_seconds);
  if (!busy) return "sleep " + duration;
  return "sh -c 'yes \"command " + std::to_string(index) + " prints a line of ordinary log output\" & p=$!; sleep " +
         duration + "; kill $p'";
}

void BM_WatchdogUnderLoad(benchmark::State& state) {
  const bool busy = state.range(0) != 0;
  const int run_seconds = seconds();
  std::string sink;
  tui::Terminal terminal(std::make_unique<tui::AnsiBackend>(sink, 200, 60));

  state::AppState app;
  model::MenuItem item;
  item.id = "w";
  item.title = "Watchdog";
  item.widget = "watchdog";
  item.commands = std::vector<std::string>{};
  for (int i = 0; i < 4; ++i) item.commands->push_back(command(busy, i, run_seconds));
  ui::Runtime runtime;
  ui::run_effects(app, runtime, app::update(app, state::msgs::ActivateMenuItem{item}));

  const double cpu_start = cpu_seconds();
  const auto start = Clock::now();
  double key_total_ms = 0;
  double key_max_ms = 0;
  int64_t turns = 0;
  for (auto _ : state) {
    // One turn of the main loop: a key, the redrawn frame, then the rest of the 200 ms tick.
    const auto turn = Clock::now();
    (void)ui::dispatch_key(app, runtime, tui::KeyEvent{tui::KeyCode::of(turns % 2 ? tui::KeyCode::Kind::Up
                                                                          : tui::KeyCode::Kind::PageDown),
                                              {}});
    sink.clear();
    const auto drawn = terminal.draw([&](tui::Frame& frame) { ui::draw_screen(frame, app); });
    if (!drawn.ok()) state.SkipWithError("draw failed");
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - turn).count();
    key_total_ms += ms;
    key_max_ms = std::max(key_max_ms, ms);
    ++turns;
    ++app.tick;
    std::this_thread::sleep_until(turn + std::chrono::milliseconds(200));
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  state.counters["cpu_share_pct"] = 100.0 * (cpu_seconds() - cpu_start) / wall;
  state.counters["peak_rss_mb"] = peak_rss_mb();
  state.counters["key_to_frame_ms_mean"] = key_total_ms / double(std::max<int64_t>(turns, 1));
  state.counters["key_to_frame_ms_max"] = key_max_ms;
  const auto* watchdog = dynamic_cast<const widgets::WatchdogWidget*>(app.pane_widget());
  double lines = 0;
  for (const auto& log : watchdog->logs()) lines += double(log.lines->lines().size());
  state.counters["lines_kept"] = lines;
}
BENCHMARK(BM_WatchdogUnderLoad)
    ->ArgName("busy")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(int64_t(seconds()) * 5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Frames of `widget` on a 150x50 screen, as long as the benchmark runs.
void render_frames(benchmark::State& state, widgets::WatchdogWidget& widget) {
  tui::Buffer buffer(tui::Rect{0, 0, 150, 50});
  for (auto _ : state) {
    buffer.reset();
    tui::Frame frame(buffer);
    widget.render(frame, buffer.area(), true, 0);
    benchmark::DoNotOptimize(buffer);
  }
}

// One frame of a widget whose four logs hold N lines each: the cost must not follow N.
void BM_WatchdogRender(benchmark::State& state) {
  const std::string count = std::to_string(state.range(0));
  auto widget = widgets::WatchdogWidget::create(
      {"seq 1 " + count, "seq 1 " + count, "seq 1 " + count, "seq 1 " + count}, {});
  services::supervise(widget->supervision());
  for (const auto& log : widget->logs()) {
    while (log.lines->lines().empty() || log.lines->lines().back() != "[done]") {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  render_frames(state, *widget);
}
BENCHMARK(BM_WatchdogRender)->Arg(50)->Arg(6000)->Unit(benchmark::kMicrosecond);

// One frame of four boxes full of log lines, plain (0) or each coloured by five SGR sequences (1), the same text
// either way: colours are read as lines arrive, so the coloured frame should cost at most twice the plain one.
void BM_WatchdogRenderColoured(benchmark::State& state) {
  const bool coloured = state.range(0) != 0;
  auto widget = widgets::WatchdogWidget::create({"a", "b", "c", "d"}, {});
  for (const auto& log : widget->logs()) {
    for (int i = 0; i < 100; ++i) {
      const std::string n = std::to_string(i);
      log.lines->push_line(coloured ? "\x1b[2m2026-12-18 01:00:" + n + "\x1b[0m \x1b[1;32mINFO\x1b[0m worker \x1b[38;5;208m" +
                                          n + "\x1b[0m handled \x1b[38;2;120;160;255mGET /api/items\x1b[0m in 12 ms"
                                    : "2026-12-18 01:00:" + n + " INFO worker " + n + " handled GET /api/items in 12 ms");
    }
  }
  render_frames(state, *widget);
}
BENCHMARK(BM_WatchdogRenderColoured)->ArgName("coloured")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A box whose log is full (5,000 lines of N bytes; 3,300 reaches the 16 MB bound) with one match in it.
std::unique_ptr<widgets::WatchdogWidget> full_log(size_t line_bytes) {
  auto widget = widgets::WatchdogWidget::create({"log"}, {});
  state::LineLog& log = *widget->logs()[0].lines;
  for (size_t i = 0; i < state::LineLog::kMaxLines; ++i) {
    log.push_line((i == 4000 ? "needle" : "") + std::string(line_bytes, 'x'));
  }
  return widget;
}

tui::KeyEvent char_key(char32_t c) { return {tui::KeyCode::character(c), {}}; }

// "n" on the screen's thread: the log is copied and searched whole, each time, for it may have changed.
void BM_WatchdogSearchNext(benchmark::State& state) {
  auto widget = full_log(size_t(state.range(0)));
  for (char32_t c : std::u32string(U"/needle")) (void)widget->on_key(char_key(c));
  (void)widget->on_key({tui::KeyCode::of(tui::KeyCode::Kind::Enter), {}});
  for (auto _ : state) benchmark::DoNotOptimize(widget->on_key(char_key(U'n')));
}
BENCHMARK(BM_WatchdogSearchNext)->Arg(40)->Arg(3300)->Unit(benchmark::kMillisecond);

// The floor: copying the log once, as "y" does.
void BM_WatchdogSearchFloor(benchmark::State& state) {
  auto widget = full_log(size_t(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(widget->copy_text(0));
}
BENCHMARK(BM_WatchdogSearchFloor)->Arg(40)->Arg(3300)->Unit(benchmark::kMillisecond);

}  // namespace
