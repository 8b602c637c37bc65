/*
 * Keeps a command's output as parsed, styled lines in a deque bounded by line count and bytes,
 * behind one mutex. Writers parse a batch outside the lock and then append it under the lock.
 * `written_` counts every line ever pushed, so readers can name lines by a number that still holds
 * after older ones are dropped. A run number ties writers to the latest supervision: begin_run
 * raises it under the same lock that run-tagged pushes check it under. Readers copy out a window
 * or a whole snapshot under the lock.
 */
#include "state/line_log.hpp"

#include <algorithm>

#include "platform/saturating.hpp"

namespace dyx::state {

namespace {

constexpr tui::Style kErrStyle = tui::Style{}.with_fg(tui::colors::Red).dim();
constexpr std::string_view kErrMark = "! ";

// The "! " mark gets the error style at offset 0, and each parsed run moves right by the mark's
// width with its style laid over the error style. For example, "x" then bold "y" parses to "xy"
// with a bold run at 1, and comes out as "! xy" with runs {0: error} and {3: error plus bold}.
tui::StyledText error_line(std::string_view line) {
  tui::StyledText parsed = tui::parse_sgr(line);
  tui::StyledText marked{std::string(kErrMark) + parsed.text, {{0, kErrStyle}}};
  marked.runs.reserve(parsed.runs.size() + 1);
  for (const tui::StyleRun& run : parsed.runs) {
    marked.runs.push_back({uint32_t(run.begin + kErrMark.size()), kErrStyle.patch(run.style)});
  }
  return marked;
}

// What the bounds can keep of a batch, parsed before the lock is taken.
std::vector<tui::StyledText> parsed(std::span<const std::string_view> lines, LineLog::Stream stream) {
  // Only the last kMaxLines of a batch could survive append's bound, so a batch of 6000 lines
  // parses just its last 5000.
  if (lines.size() > LineLog::kMaxLines) lines = lines.last(LineLog::kMaxLines);
  std::vector<tui::StyledText> kept;
  kept.reserve(lines.size());
  for (std::string_view line : lines) {
    kept.push_back(stream == LineLog::Stream::Err ? error_line(line) : tui::parse_sgr(line));
  }
  return kept;
}

size_t bytes_of(const tui::StyledText& line) { return line.text.size() + line.runs.size() * sizeof(tui::StyleRun); }

}  // namespace

void LineLog::push_lines(std::span<const std::string_view> lines) {
  std::vector<tui::StyledText> kept = parsed(lines, Stream::Out);
  std::lock_guard lock(mutex_);
  append(std::move(kept), lines.size());
}

bool LineLog::push_lines(std::span<const std::string_view> lines, uint64_t run, Stream stream) {
  std::vector<tui::StyledText> kept = parsed(lines, stream);
  std::lock_guard lock(mutex_);
  // The run is compared under the same lock that begin_run raises it under, so no line of an older
  // run can land after the line that opened the new run.
  if (run != run_.load()) return false;
  append(std::move(kept), lines.size());
  return true;
}

uint64_t LineLog::begin_run(std::string_view line) {
  std::vector<tui::StyledText> kept = parsed(std::span(&line, 1), Stream::Out);
  std::lock_guard lock(mutex_);
  const uint64_t run = run_.load() + 1;
  run_.store(run);
  append(std::move(kept), 1);
  return run;
}

void LineLog::append(std::vector<tui::StyledText> kept, size_t count) {
  // `count` is the batch size before trimming, so `written_` also counts lines that were never
  // parsed. The drop loop keeps the newest line even when it alone exceeds kMaxBytes.
  written_ += count;
  for (tui::StyledText& line : kept) {
    bytes_ += bytes_of(line);
    lines_.push_back(std::move(line));
  }
  while (lines_.size() > kMaxLines || (bytes_ > kMaxBytes && lines_.size() > 1)) drop_oldest();
}

void LineLog::drop_oldest() {
  bytes_ -= bytes_of(lines_.front());
  lines_.pop_front();
}

LineLog::Window LineLog::window(uint64_t first, size_t rows, const Shown& shown) const {
  std::lock_guard lock(mutex_);
  Window out;
  // For example, with 7000 written and 5000 held, 2000 were dropped. first=2500 with rows=20 gives
  // scroll 500, and first=6990 gives min(4990, 4980)=4980, which keeps the box full. A first
  // inside the dropped range saturates to 0.
  const uint64_t dropped = written_ - lines_.size();
  out.scroll = size_t(std::min<uint64_t>(sat::sub(first, dropped), sat::sub(lines_.size(), rows)));
  out.held = lines_.size();
  out.written = written_;
  const size_t last = std::min(lines_.size(), out.scroll + rows);
  out.lines.reserve(last - out.scroll);
  for (size_t i = out.scroll; i < last; ++i) {
    out.lines.push_back(tui::styled_line(shown(lines_[i].text), lines_[i].runs));
  }
  return out;
}

std::vector<std::string> LineLog::lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  texts.reserve(lines_.size());
  for (const tui::StyledText& line : lines_) texts.push_back(line.text);
  return texts;
}

LineLog::Snapshot LineLog::snapshot() const {
  std::lock_guard lock(mutex_);
  Snapshot out;
  // The number, among all lines ever written, of the oldest line still held.
  out.first = written_ - lines_.size();
  out.text.reserve(bytes_ + lines_.size());
  for (const tui::StyledText& line : lines_) {
    out.text += line.text;
    out.text += '\n';
  }
  return out;
}

}  // namespace dyx::state
