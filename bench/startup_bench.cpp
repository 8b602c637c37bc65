// Start-up to the first frame, in a pseudo-terminal of 200x60: the time from starting the process until the
// last byte of its first frame (the cursor is hidden once the first frame is out). Beside it, the floors in the
// same run: /bin/echo until its output, and a program that only enters the alternate screen and draws one box.
// The program runs on the bundled demo menu, whose autoloading entry starts a command at start-up.
// Then a big tree: start-up until 100,000 children that load by themselves are on screen, beside reading the same
// bytes from the same command, and beside the floor program reading 100,000 lines (as a fuzzy finder does) and
// showing the first of them.
#include <benchmark/benchmark.h>
#if __has_include(<pty.h>)
#include <pty.h>
#else
#include <util.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.hpp"

extern char** environ;

namespace {

constexpr std::string_view kFrameEnd = "\x1b[?25l";

// Until the marker. Time on the main thread and page faults are not inflated by other load on the machine; on
// a virtual machine where a fault costs tens of microseconds, the faults are most of a start's cost.
struct Timing {
  double seconds = -1;
  double cpu_seconds = 0;
  double page_faults = 0;
};

// Time the process's main thread has run, from the scheduler's own count (Linux).
double run_time_seconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
  double nanoseconds = -1;
  stat >> nanoseconds;
  return nanoseconds / 1e9;
}

// The process's minor page faults so far: the tenth field of its stat line (Linux; the name before it has no
// blanks here).
double page_faults(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  for (int i = 0; i < 10 && stat >> field;) ++i;
  return std::stod(field);
}

// Time from the start of `argv` until `marker` appears in its output; the key `quit` (when not empty) is then
// typed, and the process is read to its end and waited for.
Timing time_to_marker(const std::vector<std::string>& argv, const std::vector<std::string>& env_extra,
                      std::string_view marker, std::string_view quit) {
  std::vector<std::string> env_text(env_extra);
  for (char** entry = environ; *entry; ++entry) env_text.emplace_back(*entry);
  std::vector<char*> args;
  std::vector<char*> env;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env_text) env.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  env.push_back(nullptr);

  winsize size{60, 200, 0, 0};
  int master = -1;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) std::abort();
  if (pid == 0) {
    ::execve(args[0], args.data(), env.data());
    std::_Exit(127);
  }
  double seconds = -1;
  double cpu_seconds = -1;
  double faults = -1;
  std::string seen;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the terminal's last user is gone
    if (seconds >= 0) continue;
    // Only the new bytes (and a marker's length before them) are searched: the output may be large.
    const size_t from = seen.size() < marker.size() ? 0 : seen.size() - marker.size();
    seen.append(buffer, size_t(n));
    if (seen.find(marker, from) == std::string::npos) continue;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu_seconds = run_time_seconds(pid);
    faults = page_faults(pid);
    if (quit.empty()) continue;
    if (::write(master, quit.data(), quit.size()) < 0) break;
  }
  ::close(master);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (seconds < 0) std::abort();
  return {seconds, cpu_seconds, faults};
}

void run(benchmark::State& state, const std::vector<std::string>& argv, const std::vector<std::string>& env,
         std::string_view marker, std::string_view quit) {
  double cpu = 0;
  double faults = 0;
  for (auto _ : state) {
    const Timing timing = time_to_marker(argv, env, marker, quit);
    state.SetIterationTime(timing.seconds);
    cpu += timing.cpu_seconds;
    faults += timing.page_faults;
  }
  state.counters["cpu_ms_to_frame"] = cpu * 1000 / double(state.iterations());
  state.counters["faults_to_frame"] = faults / double(state.iterations());
}

void BM_FloorEcho(benchmark::State& state) { run(state, {"/bin/echo", "ready"}, {}, "ready", ""); }

void BM_FloorOneBox(benchmark::State& state) { run(state, {DYX_BENCH_FLOOR}, {}, kFrameEnd, "q"); }

void BM_ProgramFirstFrame(benchmark::State& state) {
  run(state, {DYX_BENCH_PROGRAM}, {"DYX_TUI_NAV=" DYX_BENCH_CONFIG, "DYX_APP_BIN=" DYX_BENCH_APP}, kFrameEnd, "q");
}

constexpr size_t kChildren = 100'000;

// Without blanks: the terminal skips blank cells over blank ones, so a title with them never shows whole.
std::string child_title(size_t i) { return "child-" + std::to_string(i) + "-on-host-" + std::to_string(i % 97); }

// The answer with the children, the same titles one per line, and a menu whose one entry loads the answer at
// start-up: written once into a directory of their own.
struct BigTree {
  std::filesystem::path dir;
  std::string answer;
  std::string lines;
  std::string config;
};

const BigTree& big_tree();

void remove_big_tree() {
  std::error_code ignored;
  std::filesystem::remove_all(big_tree().dir, ignored);
}

const BigTree& big_tree() {
  static const BigTree tree = [] {
    BigTree made;
    made.dir = std::filesystem::temp_directory_path() / ("dyx-children-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made.dir);
    made.answer = (made.dir / "answer.json").string();
    made.lines = (made.dir / "lines.txt").string();
    made.config = (made.dir / "nav.yaml").string();
    std::ofstream answer(made.answer);
    std::ofstream lines(made.lines);
    answer << R"({"ok":true,"data":{"items":[)";
    for (size_t i = 0; i < kChildren; ++i) {
      answer << (i ? "," : "") << R"({"id":"c)" << i << R"(","title":")" << child_title(i)
             << R"(","command":"app show )" << i << R"(","state":")" << (i % 3 ? "running" : "stopped")
             << R"(","port":)" << 8000 + i % 1000 << "}";
      lines << child_title(i) << "\n";
    }
    answer << "]}}";
    std::ofstream(made.config) << "menu:\n  - id: big\n    title: Big\n    widget: autoload_items\n"
                               << "    command: \"cat " << made.answer << "\"\n";
    return made;
  }();
  // Registered after the tree, so it runs before the tree is destroyed.
  static const bool removed_at_exit = std::atexit(remove_big_tree) == 0;
  (void)removed_at_exit;
  return tree;
}

// A row the first frame with the children shows.
const std::string kChildOnScreen = child_title(5);

void BM_ProgramChildrenOnScreen(benchmark::State& state) {
  run(state, {DYX_BENCH_PROGRAM}, {"DYX_TUI_NAV=" + big_tree().config}, kChildOnScreen, "q");
}

void BM_FloorReadChildrenAnswer(benchmark::State& state) {
  const dyx::platform::Command cat{{"cat", big_tree().answer}, {}};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto run = dyx::platform::run_captured(cat);
    if (!run || run->out.empty()) std::abort();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

void BM_FloorLinesOnScreen(benchmark::State& state) {
  run(state, {DYX_BENCH_FLOOR, big_tree().lines}, {}, kFrameEnd, "q");
}

}  // namespace

BENCHMARK(BM_FloorEcho)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FloorOneBox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ProgramFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FloorReadChildrenAnswer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FloorLinesOnScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ProgramChildrenOnScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)
    ->Repetitions(5)->ReportAggregatesOnly(true);
