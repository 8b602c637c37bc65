/*
 * Keeps the latest lines of a log within a line count and a byte size, behind one mutex. It counts
 * every line ever offered, so readers address lines by absolute number. Writers copy their lines
 * before taking the lock, and a run number lets batches from an older run be refused.
 */
#include "platform/line_log.hpp"

#include <algorithm>

#include "platform/saturating.hpp"

namespace dyx::platform {

namespace {

// What the bounds can keep of a batch, copied before the lock is taken.
std::vector<std::string> copies(std::span<const std::string_view> lines) {
  if (lines.size() > LineLog::kMaxLines) lines = lines.last(LineLog::kMaxLines);
  return {lines.begin(), lines.end()};
}

}  // namespace

void LineLog::push_lines(std::span<const std::string_view> lines) {
  std::vector<std::string> kept = copies(lines);
  std::lock_guard lock(mutex_);
  append(std::move(kept), lines.size());
}

bool LineLog::push_lines(std::span<const std::string_view> lines, uint64_t run) {
  std::vector<std::string> kept = copies(lines);
  std::lock_guard lock(mutex_);
  // A batch from an older run is refused once begin_run has started a newer one.
  if (run != run_.load()) return false;
  append(std::move(kept), lines.size());
  return true;
}

uint64_t LineLog::begin_run(std::string_view line) {
  std::vector<std::string> kept{std::string(line)};
  std::lock_guard lock(mutex_);
  const uint64_t run = run_.load() + 1;
  run_.store(run);
  append(std::move(kept), 1);
  return run;
}

// After adding, drops the oldest lines while there are more than kMaxLines, or while bytes exceed
// kMaxBytes and more than one line is held, so a single oversized line is kept.
void LineLog::append(std::vector<std::string> kept, size_t count) {
  // The whole batch is counted, including lines that copies cut off, so written_ minus
  // lines_.size() is the absolute number of the first held line.
  written_ += count;
  for (std::string& line : kept) {
    bytes_ += line.size();
    lines_.push_back(std::move(line));
  }
  while (lines_.size() > kMaxLines || (bytes_ > kMaxBytes && lines_.size() > 1)) drop_oldest();
}

void LineLog::drop_oldest() {
  bytes_ -= lines_.front().size();
  lines_.pop_front();
}

LineLog::Window LineLog::window(uint64_t first, size_t rows, const Shown& shown) const {
  std::lock_guard lock(mutex_);
  Window out;
  const uint64_t dropped = written_ - lines_.size();
  // With 1000 written and 200 held, 800 are dropped; first 900 and rows 50 give min(100, 150) =
  // 100. A first that was already dropped saturates to 0.
  out.scroll = size_t(std::min<uint64_t>(sat::sub(first, dropped), sat::sub(lines_.size(), rows)));
  out.held = lines_.size();
  out.written = written_;
  const size_t last = std::min(lines_.size(), out.scroll + rows);
  out.lines.reserve(last - out.scroll);
  for (size_t i = out.scroll; i < last; ++i) out.lines.emplace_back(shown(lines_[i]));
  return out;
}

std::vector<std::string> LineLog::lines() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

LineLog::Snapshot LineLog::snapshot() const {
  std::lock_guard lock(mutex_);
  Snapshot out;
  out.first = written_ - lines_.size();
  out.text.reserve(bytes_ + lines_.size());
  for (const std::string& line : lines_) {
    out.text += line;
    out.text += '\n';
  }
  return out;
}

}  // namespace dyx::platform
