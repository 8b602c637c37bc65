/*
 * Exercises TerminalInput over a pipe or a pty. Bytes written to the pipe are decoded into key,
 * paste and resize events; poll reports within a timeout whether an event is ready, and read hands
 * out one event at a time. Closing the Pipe's writer stands for the terminal going away. The
 * helpers key, ch, read_ok and poll_ok build the expected events and turn failed results into test
 * failures, so each test reads as a sequence of writes and expected events.
 */
#include "tui/terminal_input.hpp"

#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <deque>
#include <future>
#include <string_view>
#include <thread>

#include "platform/channel.hpp"
#include "platform/os_compat.hpp"
#include "platform/wake_pipe.hpp"
#include "support/pty.hpp"

namespace {

using namespace dyx::tui;
using namespace std::chrono_literals;
using K = KeyCode::Kind;

// Owns both ends of an OS pipe. The writer is set to -1 once closed, so the destructor never
// closes it a second time.
class Pipe {
 public:
  Pipe() { EXPECT_TRUE(dyx::platform::open_pipe(fds_).ok()); }
  ~Pipe() {
    ::close(fds_[0]);
    close_writer();
  }
  int reader() const { return fds_[0]; }
  void write(std::string_view bytes) { ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  void close_writer() {
    if (fds_[1] >= 0) ::close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2] = {-1, -1};
};

Event key(K kind) { return KeyEvent{KeyCode::of(kind), {}}; }
Event ch(char32_t c) { return KeyEvent{KeyCode::character(c), {}}; }

// On error this returns a default Event, so the comparison that follows fails instead of
// dereferencing a failed result.
Event read_ok(TerminalInput& input) {
  auto event = input.read();
  EXPECT_TRUE(event.ok()) << (event.ok() ? "" : event.error());
  return event.ok() ? *event : Event{};
}

bool poll_ok(TerminalInput& input, std::chrono::milliseconds timeout) {
  auto ready = input.poll(timeout);
  EXPECT_TRUE(ready.ok()) << (ready.ok() ? "" : ready.error());
  // A failed poll is reported and then counts as not ready.
  return ready.ok() && *ready;
}

TEST(TerminalInput, PollTimesOutWithoutInputAndReportsQueuedEventsAtOnce) {
  Pipe pipe;
  TerminalInput input(pipe.reader());
  EXPECT_FALSE(poll_ok(input, 20ms));
  pipe.write("ab");
  EXPECT_TRUE(poll_ok(input, 5s));
  EXPECT_EQ(read_ok(input), ch(U'a'));
  EXPECT_TRUE(poll_ok(input, 0ms));  // already decoded, no new bytes needed
  EXPECT_EQ(read_ok(input), ch(U'b'));
  EXPECT_FALSE(poll_ok(input, 0ms));
}

TEST(TerminalInput, AWorkersAnswerEndsTheWaitWithoutTakingTheKeys) {
  Pipe pipe;
  TerminalInput input(pipe.reader());
  auto wake = dyx::platform::WakePipe::open();
  ASSERT_TRUE(wake.ok());
  const int wake_fd = (*wake)->fd();
  auto [tx, rx] = dyx::platform::make_channel<int>(*wake);
  std::thread worker([sender = tx] {
    std::this_thread::sleep_for(20ms);
    sender.send(7);
  });
  // The wake descriptor is waited on beside the input. The worker's send makes it readable after
  // 20ms, which ends the hour-long wait early.
  auto waited = std::async(std::launch::async, [&] { return input.poll(1h, wake_fd); });
  ASSERT_EQ(waited.wait_for(30s), std::future_status::ready);
  worker.join();
  auto woken = waited.get();
  ASSERT_TRUE(woken.ok());
  // False means the wait ended without any key input.
  EXPECT_FALSE(*woken);
  (*wake)->clear();
  // The wake pipe was cleared above; if it stayed readable, every later poll would return at once.
  EXPECT_EQ(rx.drain(), std::deque<int>{7});

  tx.send(8);
  pipe.write("k");
  auto both = input.poll(1h, wake_fd);
  ASSERT_TRUE(both.ok());
  // With both descriptors readable, poll reports the keys as ready, so a wake never hides pending
  // input.
  EXPECT_TRUE(*both);
  EXPECT_EQ(read_ok(input), ch(U'k'));
}

TEST(TerminalInput, LoneEscBecomesEscAfterAShortWait) {
  Pipe pipe;
  TerminalInput input(pipe.reader());
  pipe.write("\x1b");
  EXPECT_TRUE(poll_ok(input, 5s));
  EXPECT_EQ(read_ok(input), key(K::Esc));
}

TEST(TerminalInput, SequenceCutBetweenWritesIsCompletedNotSplitIntoKeys) {
  Pipe pipe;
  TerminalInput input(pipe.reader(), 1h);  // the rest is never late, however slow the machine
  pipe.write("\x1b");
  // With an hour-long sequence wait, a lone ESC is held back as the possible start of a sequence,
  // so nothing is ready yet.
  EXPECT_FALSE(poll_ok(input, 0ms));
  pipe.write("[1;5");
  EXPECT_FALSE(poll_ok(input, 10ms));
  pipe.write("A");
  EXPECT_EQ(read_ok(input), (Event{KeyEvent{KeyCode::of(K::Up), {.control = true}}}));
}

TEST(TerminalInput, APasteWhoseEndNeverComesEndsOnceItsBytesPause) {
  Pipe pipe;
  // After 50ms with no closing marker, the bytes received so far become one paste.
  TerminalInput input(pipe.reader(), TerminalInput::kSequenceWait, 50ms);
  pipe.write("\x1b[200~abc");
  EXPECT_EQ(read_ok(input), Event{PasteEvent{"abc"}});
  pipe.write("q");
  EXPECT_EQ(read_ok(input), ch(U'q'));
}

TEST(TerminalInput, ClosedInputDeliversWhatCameBeforeThenFails) {
  Pipe pipe;
  TerminalInput input(pipe.reader(), 1h);
  pipe.write("x\x1b");
  pipe.close_writer();
  EXPECT_EQ(read_ok(input), ch(U'x'));
  // At end of input, the pending ESC is given out as Esc at once instead of waiting the hour.
  EXPECT_EQ(read_ok(input), key(K::Esc));
  auto after = input.read();
  ASSERT_FALSE(after.ok());
  EXPECT_EQ(after.error(), "terminal input closed");
  // Once input is closed, poll also fails instead of reporting not ready.
  EXPECT_FALSE(input.poll(0ms).ok());
}

TEST(TerminalInput, WindowSizeChangeBecomesResizeEvent) {
  dyx::testing::Pty pty(80, 24);
  ASSERT_TRUE(pty.ok());
  TerminalInput input(pty.slave());
  // winsize lists rows before columns, so 40 rows by 100 columns arrives as ResizeEvent{100, 40},
  // width first.
  winsize size{40, 100, 0, 0};
  ASSERT_EQ(ioctl(pty.master(), TIOCSWINSZ, &size), 0);
  // The test is not the terminal's foreground process, so the kernel's signal does not reach it.
  std::raise(SIGWINCH);
  EXPECT_TRUE(poll_ok(input, 5s));
  EXPECT_EQ(read_ok(input), (Event{ResizeEvent{100, 40}}));
  EXPECT_FALSE(poll_ok(input, 0ms));
}

}  // namespace
