#include "platform/child_groups.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/os_compat.hpp"
#include "platform/process.hpp"

namespace dyx::platform {
namespace {

// The group of a command that backgrounds `script` and exits at once, and the pid the script's `$!` names.
struct Started {
  pid_t group = 0;
  pid_t background = 0;
};

Started start_and_leave(const std::string& script) {
  Started started;
  const auto exit = run_lines(
      {{"sh", "-c", script + " >/dev/null 2>&1 & echo $!"}, {}}, LongLines::Cut,
      [&](std::span<const std::string_view> lines) {
        started.background = std::stoi(std::string(lines.front()));
        return LineFlow::Continue;
      },
      [&](pid_t group) { started.group = group; });
  EXPECT_TRUE(exit.ok() && *exit == 0);
  return started;
}

// Still our child, ended or not, and so still holding its number.
bool unreaped(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT | WNOHANG) == 0;
}

bool running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  const size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

bool eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 150; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

// The leader is reaped as soon as its group holds nothing else; a group that lives on keeps it unreaped, so that its
// number stays ours, until the group has emptied: then the number is forgotten and never signalled again.
TEST(ChildGroups, KeepALeaderUnreapedExactlyWhileItsGroupLivesOn) {
  const Started alone = start_and_leave("true");
  EXPECT_TRUE(eventually([&] { return !unreaped(alone.group); }));

  const Started lingering = start_and_leave("sleep 0.5");
  EXPECT_TRUE(unreaped(lingering.group));
  EXPECT_TRUE(signal_listed_group(lingering.group, 0));
  EXPECT_TRUE(eventually([&] { return !unreaped(lingering.group); }));
  EXPECT_FALSE(signal_listed_group(lingering.group, 0));
}

#if defined(__linux__)

// A daemon a command leaves in a session of its own is adopted: reaped when it ends during the run, and ended
// with everything else.
TEST(ChildGroups, AdoptedOrphansAreReapedDuringTheRunAndEndedWithTheRest) {
  const Started brief = start_and_leave("setsid sleep 0.2");
  const Started daemon = start_and_leave("setsid sleep 7775");
  EXPECT_EQ(::getsid(daemon.background), daemon.background);
  EXPECT_TRUE(eventually([&] { return !unreaped(brief.background); })) << "an ended orphan is reaped";
  EXPECT_TRUE(running(daemon.background));

  end_child_groups();
  EXPECT_FALSE(running(daemon.background));
  EXPECT_TRUE(eventually([&] { return !unreaped(daemon.background); }));
}

constexpr const char* kNamespaceDir = "DYX_TEST_PID_NAMESPACE_DIR";

std::string read_fifo(const std::string& path) {
  std::ifstream fifo(path);
  std::string line;
  std::getline(fifo, line);
  return line;
}

// Inside the namespace: a command's group empties, a stranger is given its number if it is free, and quitting
// must leave the stranger alone.
void quit_beside_a_stranger(const std::string& dir) {
  const Started ended = start_and_leave("sleep 0.2");
  ASSERT_TRUE(eventually([&] { return !unreaped(ended.group); }));
  // The shell outside starts the stranger with the next pid after this one.
  std::ofstream("/proc/sys/kernel/ns_last_pid") << ended.group - 1 << std::flush;
  std::ofstream(dir + "/ready") << "go\n" << std::flush;
  const pid_t stranger = std::stoi(read_fifo(dir + "/stranger"));
  ASSERT_TRUE(eventually([&] { return ::getpgid(stranger) == stranger; }));

  quit_child_groups();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(running(stranger)) << "stranger " << stranger << ", ended group " << ended.group;
}

TEST(ChildGroups, QuittingLeavesAStrangerWithAReusedGroupNumberAlone) {
  if (const char* dir = std::getenv(kNamespaceDir)) return quit_beside_a_stranger(dir);
  const auto probe = run_captured({{"unshare", "--pid", "--fork", "--mount-proc", "true"}, {}});
  if (!probe || probe->exit != 0) GTEST_SKIP() << "no private PID namespace here";

  const std::string filter =
      std::string("--gtest_filter=ChildGroups.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  char dir_template[] = "/tmp/dyx-pidns-XXXXXX";
  ASSERT_NE(::mkdtemp(dir_template), nullptr);
  const std::string dir = dir_template;
  // The shell is the namespace's first process: the stranger is its child, not ours.
  const std::string script = R"(mkfifo "$1/ready" "$1/stranger"
    DYX_TEST_PID_NAMESPACE_DIR="$1" "$2" "$3" & helper=$!
    read go < "$1/ready"
    setsid sleep 7776 & echo $! > "$1/stranger"
    wait $helper)";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  const auto run =
      run_captured({{"unshare", "--pid", "--fork", "--mount-proc", "sh", "-c", script, "sh", dir, self, filter}, {}});
  ::unlink((dir + "/ready").c_str());
  ::unlink((dir + "/stranger").c_str());
  ::rmdir(dir.c_str());
  ASSERT_TRUE(run.ok()) << run.error();
  EXPECT_EQ(run->exit, 0) << run->out << run->err;
}

#endif

}  // namespace
}  // namespace dyx::platform
