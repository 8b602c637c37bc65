#include "tui/terminal.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/memory_release.hpp"
#include "tui/unicode.hpp"

namespace dyx::tui {

namespace {

// The cells of `next` that differ from `previous` (both of the same area), row by row; without `previous`, those
// that are not blank. A cluster whose width terminals disagree on may cover more cells than we count: the cells it
// may reach are drawn again after it.
void diff(const Buffer* previous, const Buffer& next, std::vector<CellUpdate>& out) {
  static const Cell blank;
  out.clear();
  const Rect area = next.area();
  const Cell* after = next.content().data();
  for (uint16_t row = 0; row < area.height; ++row) {
    const std::size_t start = std::size_t(row) * area.width;
    const Cell* before = previous ? previous->content().data() + start : nullptr;
    if (before && std::memcmp(before, after + start, sizeof(Cell) * area.width) == 0) continue;
    uint32_t redraw_until = 0;  // columns before this one are drawn even when unchanged
    for (uint16_t col = 0; col < area.width; ++col) {
      const Cell& cell = after[start + col];
      if (col >= redraw_until && cell == (before ? before[col] : blank)) continue;
      out.push_back(CellUpdate{uint16_t(area.x + col), uint16_t(area.y + row), &cell});
      if (const uint8_t reach = disputed_width(cell.symbol()); reach > 0) {
        redraw_until = std::max<uint32_t>(redraw_until, uint32_t(col) + reach);
      }
    }
  }
}

}  // namespace

Terminal::~Terminal() {
  if (!cursor_hidden_) return;
  auto shown = show_cursor();
  if (!shown) {
    const std::string message = "Failed to show the cursor: " + shown.error() + "\n";
    std::fputs(message.c_str(), stderr);
  }
}

Status<> Terminal::draw(const std::function<void(Frame&)>& render) {
  auto size = backend_->size();
  if (!size) return fail(std::move(size).error());
  if (!drawn_ || *size != previous_.area()) {
    // The cleared surface is compared with blank cells, so the previous buffer is not filled for it: at start-up
    // that saves touching a whole screen of fresh memory before the first frame.
    blank_surface_ = true;
    current_.resize(*size);
    if (updates_.capacity() > 2 * size->area()) {
      platform::note_released(updates_.capacity() * sizeof(CellUpdate));
      updates_ = {};
    }
    if (auto cleared = backend_->clear(); !cleared) return cleared;
    drawn_ = true;
  } else if (current_.area() != *size) {
    current_.resize(*size);
  } else {
    current_.reset();
  }

  Frame frame(current_, backend_->colors());
  render(frame);

  auto presented = present();
  // The surface's content is unknown after a failure: the next frame is drawn whole.
  if (!presented) drawn_ = false;
  return presented;
}

Status<> Terminal::present() {
  diff(blank_surface_ ? nullptr : &previous_, current_, updates_);
  if (auto drawn = backend_->draw(updates_); !drawn) return drawn;
  if (!cursor_hidden_) {
    if (auto hidden = backend_->hide_cursor(); !hidden) return hidden;
    cursor_hidden_ = true;
  }
  if (auto flushed = backend_->flush(); !flushed) return flushed;
  std::swap(current_, previous_);
  blank_surface_ = false;
  return Ok{};
}

Status<> Terminal::show_cursor() {
  if (auto shown = backend_->show_cursor(); !shown) return shown;
  if (auto flushed = backend_->flush(); !flushed) return flushed;
  cursor_hidden_ = false;
  return Ok{};
}

Status<> Terminal::set_clipboard(std::string_view text) {
  if (auto set = backend_->set_clipboard(text); !set) return set;
  return backend_->flush();
}

}  // namespace dyx::tui
