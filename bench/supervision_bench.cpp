// Supervision at a steady rate, as a user's commands produce it: four commands printing 10,000 lines a second
// each, one write per line, under a watchdog whose screen is drawn five times a second; a streamed command
// printing 10,000 progress lines a second; a watchdog box showing one 64 KiB line. Each reports the program's own
// CPU share (its threads; the children are not counted) beside a floor in the same run: a reader that only drains
// the same children's pipes. DYX_BENCH_SUPERVISION_SECONDS sets how long each case runs (default 10).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/update.hpp"
#include "tui/ansi_backend.hpp"
#include "tui/terminal.hpp"
#include "ui/delivery.hpp"
#include "ui/effect_runner.hpp"
#include "ui/runtime.hpp"
#include "ui/screen.hpp"
#include "ui/startup.hpp"
#include "widgets/watchdog.hpp"

extern char** environ;

namespace {

using namespace dyx;
using Clock = std::chrono::steady_clock;

constexpr int kRate = 10'000;
constexpr int kCommands = 4;

int seconds() {
  const char* text = std::getenv("DYX_BENCH_SUPERVISION_SECONDS");
  const int value = text ? std::atoi(text) : 0;
  return value > 0 ? value : 10;
}

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto as_seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return as_seconds(usage.ru_utime) + as_seconds(usage.ru_stime);
}

std::string producer(bool progress) {
  return std::string(DYX_LINE_PRODUCER) + " " + std::to_string(kRate) + " " + std::to_string(seconds()) +
         (progress ? " progress" : "");
}

// Runs `work` and reports the CPU share it took of the wall time.
void measure(benchmark::State& state, const std::function<void()>& work) {
  for (auto _ : state) {
    const double cpu_start = cpu_seconds();
    const auto start = Clock::now();
    work();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["cpu_share_pct"] = 100.0 * (cpu_seconds() - cpu_start) / wall;
    state.counters["wall_s"] = wall;
  }
}

// The floor: the child's output read as it comes and thrown away.
void drain(const std::string& cmdline) {
  int fds[2];
  if (::pipe(fds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string script = cmdline;
  char sh[] = "sh";
  char dash_c[] = "-c";
  char* argv[] = {sh, dash_c, script.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "sh", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::vector<char> block(64 * 1024);
  while (rc == 0 && ::read(fds[0], block.data(), block.size()) > 0) {
  }
  ::close(fds[0]);
  if (rc == 0) ::waitpid(pid, nullptr, 0);
}

void draw_turns_until(state::AppState& app, const std::function<bool()>& done,
                      const std::function<void()>& each_turn = [] {}) {
  std::string sink;
  tui::Terminal terminal(std::make_unique<tui::AnsiBackend>(sink, 200, 60));
  while (!done()) {
    const auto turn = Clock::now();
    each_turn();
    sink.clear();
    (void)terminal.draw([&](tui::Frame& frame) { ui::draw_screen(frame, app); });
    ++app.tick;
    std::this_thread::sleep_until(turn + std::chrono::milliseconds(200));
  }
}

// The watchdog starts its commands as the effects of opening its entry run.
state::AppState watchdog_app(ui::Runtime& runtime, std::vector<std::string> commands) {
  state::AppState app = ui::build_initial_state(model::AppConfig::fallback());
  model::MenuItem item;
  item.id = "w";
  item.title = "Watchdog";
  item.widget = "watchdog";
  item.commands = std::move(commands);
  ui::run_effects(app, runtime, app::update(app, state::msgs::ActivateMenuItem{item}));
  return app;
}

std::string_view whole(std::string_view line) { return line; }

bool all_done(const state::AppState& app) {
  const auto* watchdog = dynamic_cast<const widgets::WatchdogWidget*>(app.pane_widget());
  for (const auto& log : watchdog->logs()) {
    const auto lines = log.lines->window(65535, 1, whole).lines;
    if (lines.empty() || lines.back() != "[done]") return false;
  }
  return true;
}

void BM_SupervisionFloor(benchmark::State& state) {
  measure(state, [] {
    std::vector<std::thread> readers;
    for (int i = 0; i < kCommands; ++i) readers.emplace_back([] { drain(producer(false)); });
    for (std::thread& reader : readers) reader.join();
  });
}
BENCHMARK(BM_SupervisionFloor)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_SupervisionWatchdog(benchmark::State& state) {
  measure(state, [] {
    ui::Runtime runtime = ui::Runtime::open();
    state::AppState app = watchdog_app(runtime, std::vector<std::string>(kCommands, producer(false)));
    draw_turns_until(app, [&] { return all_done(app); });
  });
}
BENCHMARK(BM_SupervisionWatchdog)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_StreamedProgressFloor(benchmark::State& state) {
  measure(state, [] { drain(producer(true)); });
}
BENCHMARK(BM_StreamedProgressFloor)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_StreamedProgress(benchmark::State& state) {
  measure(state, [] {
    state::AppState app = ui::build_initial_state(model::AppConfig::fallback());
    ui::Runtime runtime = ui::Runtime::open();
    app.streams_started = 1;
    ui::run_effects(app, runtime, {state::effects::RunStreaming{producer(true), 1}});
    bool finished = false;
    draw_turns_until(
        app, [&] { return finished; },
        [&] {
          ui::deliver_progress_events(app, runtime,
                                      [&](const state::ProgressEvent& event) { finished |= event.done; });
        });
  });
}
BENCHMARK(BM_StreamedProgress)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The screen alone, five frames a second with nothing running: what every case above includes.
void BM_IdleScreen(benchmark::State& state) {
  measure(state, [] {
    state::AppState app = ui::build_initial_state(model::AppConfig::fallback());
    const auto end = Clock::now() + std::chrono::seconds(seconds());
    draw_turns_until(app, [&] { return Clock::now() >= end; });
  });
}
BENCHMARK(BM_IdleScreen)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A box showing one long line, then idle: what each frame costs. The 100 MB line is cut as it is read; only the
// time after all of it was read is measured.
void BM_WatchdogLongLine(benchmark::State& state) {
  const std::string bytes = std::to_string(state.range(0));
  ui::Runtime runtime = ui::Runtime::open();
  state::AppState app = watchdog_app(runtime, {"sh -c 'head -c " + bytes + " /dev/zero | tr \"\\0\" a; echo; echo read; exec sleep " +
                                      std::to_string(seconds() + 5) + "'"});
  const auto* watchdog = dynamic_cast<const widgets::WatchdogWidget*>(app.pane_widget());
  while (watchdog->logs()[0].lines->window(0, 2, whole).lines.size() < 2) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  measure(state, [&] {
    const auto end = Clock::now() + std::chrono::seconds(seconds());
    draw_turns_until(app, [&] { return Clock::now() >= end; });
  });
}
BENCHMARK(BM_WatchdogLongLine)
    ->ArgName("line_bytes")
    ->Arg(64 * 1024)
    ->Arg(100'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
