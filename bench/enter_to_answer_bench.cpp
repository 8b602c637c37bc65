// Enter on an entry whose command answers at once, until the answer is on the screen: the program in a
// pseudo-terminal of 200x60, timed from the key to the bytes of the frame that shows the answer. Beside it, the
// floor in the same run: the command itself, started, read to its end and waited for.
#include <benchmark/benchmark.h>
#if __has_include(<pty.h>)
#include <pty.h>
#else
#include <util.h>
#endif
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kAnswer = R"({"x": 1})";

// The program on a menu of two such entries, answering {"x": 1} and {"y": 1}: Enter on each in turn, so that
// the answer looked for is never the one already shown.
class Program {
 public:
  Program() {
    char dir_template[] = "/tmp/enter-bench-XXXXXX";
    if (::mkdtemp(dir_template) == nullptr) std::abort();
    dir_ = dir_template;
    std::ofstream(dir_ + "/nav.yaml") << R"(menu:
  - {id: x, title: First, command: "/bin/echo '{\"x\": 1}'"}
  - {id: y, title: Second, command: "/bin/echo '{\"y\": 1}'"}
)";
    const std::string nav = "DYX_TUI_NAV=" + dir_ + "/nav.yaml";
    std::vector<std::string> env_text{nav};
    for (char** entry = environ; *entry; ++entry) env_text.emplace_back(*entry);
    std::vector<char*> env;
    for (const std::string& e : env_text) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    winsize size{60, 200, 0, 0};
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) std::abort();
    if (pid_ == 0) {
      char* args[] = {const_cast<char*>(DYX_BENCH_PROGRAM), nullptr};
      ::execve(args[0], args, env.data());
      std::_Exit(127);
    }
    settle();
  }
  ~Program() {
    type("q");
    settle();
    ::close(master_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    std::remove((dir_ + "/nav.yaml").c_str());
    ::rmdir(dir_.c_str());
  }

  void type(std::string_view keys) {
    if (::write(master_, keys.data(), keys.size()) != ssize_t(keys.size())) std::abort();
  }
  // Reads the screen's bytes until `marker` comes by; false when it does not within a few seconds.
  bool read_until(std::string_view marker) {
    std::string seen;
    char buffer[1 << 16];
    const auto give_up = Clock::now() + std::chrono::seconds(5);
    while (seen.find(marker) == std::string::npos) {
      pollfd entry{master_, POLLIN, 0};
      if (Clock::now() > give_up || ::poll(&entry, 1, 100) < 0) return false;
      if (!(entry.revents & POLLIN)) continue;
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) return false;
      seen.append(buffer, size_t(n));
    }
    return true;
  }
  // Reads what the screen gets for a while (the banner moves every tick, so it is never quiet for long).
  void settle() {
    char buffer[1 << 16];
    const auto until = Clock::now() + std::chrono::milliseconds(150);
    for (auto now = Clock::now(); now < until; now = Clock::now()) {
      pollfd entry{master_, POLLIN, 0};
      const int wait = int(std::chrono::ceil<std::chrono::milliseconds>(until - now).count());
      if (::poll(&entry, 1, wait) > 0 && (entry.revents & POLLIN) && ::read(master_, buffer, sizeof buffer) <= 0) {
        return;
      }
    }
  }

 private:
  std::string dir_;
  int master_ = -1;
  pid_t pid_ = -1;
};

void BM_EnterToAnswerOnScreen(benchmark::State& state) {
  Program program;
  bool first = true;
  for (auto _ : state) {
    const auto start = Clock::now();
    program.type("\r");
    // The answer's key as the output view draws it; nothing else on the screen has it.
    if (!program.read_until(first ? R"("x")" : R"("y")")) {
      state.SkipWithError("the answer never came");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    program.type("\x1b");  // back to the menu
    program.settle();
    program.type(first ? "\x1b[B" : "\x1b[A");
    program.settle();
    first = !first;
  }
}

// The command alone: started, its output read to the end, waited for.
void BM_FloorCommandAlone(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = Clock::now();
    int out[2];
    if (::pipe(out) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* args[] = {const_cast<char*>("/bin/echo"), const_cast<char*>(kAnswer), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args, environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char buffer[256];
    while (::read(out[0], buffer, sizeof buffer) > 0) {
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}

}  // namespace

BENCHMARK(BM_FloorCommandAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EnterToAnswerOnScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)
    ->Repetitions(3)->ReportAggregatesOnly(true);
