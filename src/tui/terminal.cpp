#include "tui/terminal.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/memory_release.hpp"
#include "tui/unicode.hpp"

namespace dyx::tui {

namespace {

// The cells of `next` that differ from `previous` (both of the same area), row by row. A cluster whose width
// terminals disagree on may cover more cells than we count: the cells it may reach are drawn again after it.
void diff(const Buffer& previous, const Buffer& next, std::vector<CellUpdate>& out) {
  out.clear();
  const Rect area = next.area();
  const Cell* before = previous.content().data();
  const Cell* after = next.content().data();
  for (uint16_t row = 0; row < area.height; ++row) {
    const std::size_t start = std::size_t(row) * area.width;
    if (std::memcmp(before + start, after + start, sizeof(Cell) * area.width) == 0) continue;
    uint32_t redraw_until = 0;  // columns before this one are drawn even when unchanged
    for (uint16_t col = 0; col < area.width; ++col) {
      const Cell& cell = after[start + col];
      if (col >= redraw_until && cell == before[start + col]) continue;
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
  if (!drawn_ || *size != current_.area()) {
    current_.resize(*size);
    previous_.resize(*size);
    if (updates_.capacity() > 2 * size->area()) {
      platform::note_released(updates_.capacity() * sizeof(CellUpdate));
      updates_ = {};
    }
    if (auto cleared = backend_->clear(); !cleared) return cleared;
    drawn_ = true;
  } else {
    current_.reset();
  }

  Frame frame(current_);
  render(frame);

  auto presented = present();
  // The surface's content is unknown after a failure: the next frame is drawn whole.
  if (!presented) drawn_ = false;
  return presented;
}

Status<> Terminal::present() {
  diff(previous_, current_, updates_);
  if (auto drawn = backend_->draw(updates_); !drawn) return drawn;
  if (!cursor_hidden_) {
    if (auto hidden = backend_->hide_cursor(); !hidden) return hidden;
    cursor_hidden_ = true;
  }
  if (auto flushed = backend_->flush(); !flushed) return flushed;
  std::swap(current_, previous_);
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
