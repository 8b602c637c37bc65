#pragma once
// Child processes started by program name with an argument list: no shell is involved. Standard input is
// /dev/null, signal dispositions and the signal mask start at their defaults, and every child is waited for.
// Each child leads a session of its own, without a controlling terminal, and is listed in child_groups.
// What a child prints is bounded, so memory never follows a child that prints without end.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.hpp"
#include "platform/text_tail.hpp"

namespace dyx::platform {

struct Command {
  // argv[0] is the program; without a slash it is looked up on PATH.
  std::vector<std::string> argv;
  // Set in the child on top of the inherited environment, replacing variables of the same name.
  std::vector<std::pair<std::string, std::string>> env;
  // The line as the command log shows it: placeholders unexpanded, passwords masked. Empty: the program's name.
  std::string shown = {};
};

// How a child ended: its exit code (0 to 255), or nothing when a signal ended it or it could not be waited for.
using ExitOutcome = std::optional<int>;

// The most an answer may hold; a child that prints more is ended.
inline constexpr size_t kMaxAnswerBytes = size_t(256) << 20;
inline constexpr std::string_view kAnswerTooLarge = "Answer larger than 256 MiB";
// The most of one line that is kept for a screen; the rest of the line is dropped and the marker put in its place.
inline constexpr size_t kMaxLineBytes = size_t(64) << 10;
inline constexpr std::string_view kLineCutMarker = " [… line cut at 64 KiB]";

// The first kMaxLineBytes of the line, cut before a character, followed by the marker; a shorter line as it is.
std::string cut_long_line(std::string_view line);

// How a child ended, as a report of its failure tells it.
struct ChildEnd {
  ExitOutcome exit;
  std::optional<int> signal;  // the signal that ended it
  std::chrono::milliseconds ran{0};
};

struct CapturedRun : ChildEnd {
  std::string out;
  std::string err;
  // A stream passed kMaxAnswerBytes: reading stopped, the child was ended, and `out` and `err` are empty.
  bool too_large = false;
};

// Every child is recorded in the command log of the thread's trace (command_trace.hpp), when there is one.

// Runs the child to its end and collects both output streams. Fails with the system's error text when the child
// cannot be started.
Result<CapturedRun> run_captured(const Command& command);

// Stop: read no further. TooLarge: the lines make an answer too large; the child is ended as for one line too long.
enum class LineFlow { Continue, Stop, TooLarge };
// The lines completed by one read of the output, in order; views valid only during the call.
using LinesHandler = std::function<LineFlow(std::span<const std::string_view> lines)>;

// What to do with a line longer than kMaxLineBytes: hand on its cut form, or take it for an answer too large
// (longer than kMaxAnswerBytes) and end the child.
enum class LongLines { Cut, AnswerBound };

// Told the child's process group as soon as the child has started, before any of its output is read.
using StartedHandler = std::function<void(pid_t group)>;

struct LinesRun : ChildEnd {
  // The end of standard error, read beside the output.
  std::string err_tail;
};

// Runs the child and hands the lines of its standard output to `on_lines` as they complete, each without its
// "\n" and a "\r" right before it; a last line without "\n" counts too. Output is read in large blocks, so a
// chatty child costs a few reads per second rather than one per line. At the first line that is not valid UTF-8
// the rest of the output is read and discarded; when `on_lines` answers Stop, the rest is left unread (a child
// still writing then ends on SIGPIPE). Either way the child is then waited for. An answer too large fails with
// kAnswerTooLarge once the child has been ended. Of standard error only the last kStderrTailBytes are kept: it is
// read until it ends, or until the child has ended when something it started keeps the stream open. Given
// `on_err_lines`, the lines of standard error go there too as they are read, each cut as a long line is.
Result<LinesRun> run_lines_reporting(const Command& command, LongLines long_lines, const LinesHandler& on_lines,
                                     const StartedHandler& on_started = {}, const LinesHandler& on_err_lines = {});
// The same, telling only the exit.
Result<ExitOutcome> run_lines(const Command& command, LongLines long_lines, const LinesHandler& on_lines,
                              const StartedHandler& on_started = {}, const LinesHandler& on_err_lines = {});

}  // namespace dyx::platform
