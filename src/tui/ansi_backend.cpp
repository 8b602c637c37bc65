#include "tui/ansi_backend.hpp"

#include <sys/ioctl.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/base64.hpp"
#include "platform/fd_io.hpp"
#include "platform/memory_release.hpp"
#include "tui/unicode.hpp"

namespace dyx::tui {

namespace {

void append_number(std::string& out, unsigned value) {
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void append_color(std::string& out, Color c, bool background) {
  const unsigned base = background ? 40 : 30;
  switch (c.kind()) {
    case Color::Kind::Reset:
      return;
    case Color::Kind::Indexed:
      out += ';';
      if (c.index() < 8) {
        append_number(out, base + c.index());
      } else if (c.index() < 16) {
        append_number(out, base + 60 + (c.index() - 8u));
      } else {
        append_number(out, base + 8);
        out += ";5;";
        append_number(out, c.index());
      }
      return;
    case Color::Kind::Rgb:
      out += ';';
      append_number(out, base + 8);
      out += ";2;";
      append_number(out, c.red());
      out += ';';
      append_number(out, c.green());
      out += ';';
      append_number(out, c.blue());
      return;
  }
}

// Without colours the highlight colour turns bold, so what it marks (the box that has the keyboard, the value
// being edited, the chosen button) still stands out.
Modifier shown_modifier(const Cell& cell, bool colors) {
  return !colors && cell.fg == colors::Orange ? cell.modifier | Modifier::Bold : cell.modifier;
}

// One sequence that resets and then sets the cell's whole look.
void append_sgr(std::string& out, const Cell& cell, bool colors) {
  static constexpr struct {
    Modifier flag;
    char code;
  } kCodes[] = {{Modifier::Bold, '1'},       {Modifier::Dim, '2'},      {Modifier::Italic, '3'},
                {Modifier::Underlined, '4'}, {Modifier::Reversed, '7'}};
  out += "\x1b[0";
  const Modifier modifier = shown_modifier(cell, colors);
  for (const auto& m : kCodes) {
    if (has(modifier, m.flag)) {
      out += ';';
      out += m.code;
    }
  }
  if (colors) {
    append_color(out, cell.fg, false);
    append_color(out, cell.bg, true);
  }
  out += 'm';
}

void append_move(std::string& out, uint16_t x, uint16_t y) {
  out += "\x1b[";
  append_number(out, y + 1u);
  out += ';';
  append_number(out, x + 1u);
  out += 'H';
}

bool same_look(const Cell& a, const Cell& b, bool colors) {
  return shown_modifier(a, colors) == shown_modifier(b, colors) && (!colors || (a.fg == b.fg && a.bg == b.bg));
}

}  // namespace

Result<Rect> AnsiBackend::size() const {
  if (sink_ != nullptr) return size_;
  winsize ws{};
  if (::ioctl(fd_, TIOCGWINSZ, &ws) != 0) {
    return fail(std::string("failed to read the terminal size: ") + std::strerror(errno));
  }
  return Rect{0, 0, ws.ws_col, ws.ws_row};
}

Status<> AnsiBackend::draw(std::span<const CellUpdate> updates) {
  const Cell plain;
  const Cell* look = &plain;  // the terminal is left in the plain style after every draw
  bool known = false;         // whether the cursor stands at (next_x, y)
  uint16_t next_x = 0;
  uint16_t next_y = 0;
  for (const CellUpdate& u : updates) {
    if (u.cell->wide_tail()) continue;  // drawn with its first half
    const uint8_t width = u.cell->wide() ? 2 : 1;
    if (!known || u.x != next_x || u.y != next_y) append_move(out_, u.x, u.y);
    if (!same_look(*u.cell, *look, colors_)) {
      append_sgr(out_, *u.cell, colors_);
      look = u.cell;
    }
    // A cluster that a terminal may draw narrower or wider than we count: its cells are blanked first, and the
    // cursor is placed anew after it, so nothing after it moves.
    const bool disputed = disputed_width(u.cell->symbol()) > 0;
    if (disputed) {
      out_.append(width, ' ');
      append_move(out_, u.x, u.y);
    }
    out_ += u.cell->symbol();
    known = !disputed;
    next_x = uint16_t(u.x + width);
    next_y = u.y;
  }
  if (!same_look(*look, plain, colors_)) out_ += "\x1b[0m";
  return Ok{};
}

Status<> AnsiBackend::hide_cursor() {
  out_ += "\x1b[?25l";
  return Ok{};
}

Status<> AnsiBackend::show_cursor() {
  out_ += "\x1b[?25h";
  return Ok{};
}

Status<> AnsiBackend::clear() {
  out_ += "\x1b[0m\x1b[2J";
  return Ok{};
}

Status<> AnsiBackend::set_clipboard(std::string_view text) {
  out_ += "\x1b]52;c;";
  out_ += platform::base64_encode(text);
  out_ += '\a';
  return Ok{};
}

Status<> AnsiBackend::flush() {
  if (out_.empty()) return Ok{};
  const std::size_t n = out_.size();
  if (sink_ != nullptr) {
    sink_->append(out_);
  } else {
    auto written = platform::write_all(fd_, out_);
    if (!written) {
      out_.clear();
      return fail("failed to write to the terminal: " + written.error());
    }
  }
  written_ += n;
  out_.clear();
  // A whole redraw of a huge screen leaves a huge buffer; ordinary frames need a small one.
  constexpr std::size_t kKept = std::size_t(1) << 20;
  if (out_.capacity() > kKept) {
    platform::note_released(out_.capacity());
    std::string().swap(out_);
  }
  return Ok{};
}

}  // namespace dyx::tui
