#include "tui/wrap.hpp"

namespace dyx::tui {

namespace {
constexpr std::size_t kNone = std::size_t(-1);
}

void LineWrapper::start(const Line& line) {
  line_ = &line;
  styles_.clear();
  styles_.reserve(line.spans.size());
  span_ = 0;
  span_open_ = false;
  pending_.clear();
  pending_pos_ = 0;
  first_row_ = true;
  done_ = false;
}

bool LineWrapper::read(StyledGrapheme& out) {
  while (span_ < line_->spans.size()) {
    if (!span_open_) {
      it_ = GraphemeIterator(line_->spans[span_].content);
      styles_.push_back(line_->style.patch(line_->spans[span_].style));
      span_open_ = true;
    }
    while (it_.next(out.grapheme)) {
      if (out.grapheme.width() == 0) continue;
      out.style = &styles_.back();
      out.blank = out.grapheme.blank();
      return true;
    }
    ++span_;
    span_open_ = false;
  }
  return false;
}

bool LineWrapper::pull(StyledGrapheme& out) {
  if (pending_pos_ < pending_.size()) {
    out = pending_[pending_pos_++];
    return true;
  }
  return read(out);
}

void LineWrapper::put_back(const std::vector<StyledGrapheme>& row, std::size_t from,
                           const StyledGrapheme& g) {
  scratch_.assign(row.begin() + std::ptrdiff_t(from), row.end());
  scratch_.push_back(g);
  scratch_.insert(scratch_.end(), pending_.begin() + std::ptrdiff_t(pending_pos_), pending_.end());
  std::swap(scratch_, pending_);
  pending_pos_ = 0;
}

bool LineWrapper::next_row(std::vector<StyledGrapheme>& row) {
  row.clear();
  if (done_) return false;
  const bool skip_blanks = trim_ || !first_row_;
  uint32_t used = 0;
  // The latest place to break: row[0, gap) stays, row[word, end) moves to the next row.
  std::size_t gap = kNone;
  std::size_t word = kNone;
  std::size_t open_gap = kNone;  // start of the blank run the row ends with, if words precede it
  StyledGrapheme g;
  while (pull(g)) {
    if (row.empty() && skip_blanks && g.blank) continue;
    const uint8_t w = g.grapheme.width();
    if (w > width_) continue;  // can never fit
    if (!g.blank && open_gap != kNone && !row.empty() && row.back().blank) {
      gap = open_gap;
      word = row.size();
    }
    if (used + w <= width_) {
      if (g.blank && !row.empty() && !row.back().blank) open_gap = row.size();
      row.push_back(g);
      used += w;
      continue;
    }
    // The row is full. The blanks at a break are dropped: the next row skips them.
    if (g.blank) {
      if (open_gap != kNone && row.back().blank) row.resize(open_gap);
    } else {
      if (gap != kNone) {
        put_back(row, word, g);
        row.resize(gap);
      } else {
        put_back(row, row.size(), g);
      }
    }
    first_row_ = false;
    return true;
  }
  done_ = true;
  const bool emit = !row.empty() || first_row_;
  first_row_ = false;
  return emit;
}

uint32_t wrapped_row_count(const Line& line, uint16_t width, bool trim) {
  // No grapheme is wider than its bytes, so a line with no more bytes than the width fits one row.
  size_t bytes = 0;
  for (const Span& span : line.spans) bytes += span.content.size();
  if (bytes <= width) return 1;
  LineWrapper wrapper(width, trim);
  wrapper.start(line);
  std::vector<StyledGrapheme> row;
  uint32_t rows = 0;
  while (wrapper.next_row(row)) ++rows;
  return rows;
}

size_t wrapped_row_of(std::string_view text, size_t offset, uint16_t width, bool trim) {
  if (text.size() <= width) return 0;
  const Line line{std::string(text)};
  const char* base = line.spans.front().content.data();
  LineWrapper wrapper(width, trim);
  wrapper.start(line);
  std::vector<StyledGrapheme> row;
  size_t rows = 0;
  while (wrapper.next_row(row)) {
    if (rows > 0 && !row.empty() && size_t(row.front().grapheme.text().data() - base) > offset) break;
    ++rows;
  }
  return rows == 0 ? 0 : rows - 1;
}

}  // namespace dyx::tui
