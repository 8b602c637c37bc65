#include "widgets/status_bar.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/saturating.hpp"
#include "tui/paragraph.hpp"
#include "tui/unicode.hpp"
#include "widgets/spinner.hpp"

namespace dyx::widgets {
namespace {

using state::AppState;
using tui::Span;
using tui::Style;

constexpr std::string_view kSeparator = "  |  ";
constexpr std::string_view kLineJoint = " · ";

struct ToastLook {
  std::string_view label;
  tui::Color colour;
};
ToastLook toast_look(state::ToastLevel level) {
  switch (level) {
    case state::ToastLevel::Info: return {"[INFO] ", tui::colors::Cyan};
    case state::ToastLevel::Success: return {"[OK] ", tui::colors::Green};
    case state::ToastLevel::Error: return {"[ERROR] ", tui::colors::Red};
  }
  return {"[ERROR] ", tui::colors::Red};
}

// One decimal, right-aligned in five characters; wider numbers are written whole.
std::string percent_text(double percent) {
  const int length = std::snprintf(nullptr, 0, "%5.1f", percent);
  if (length <= 0) return {};
  std::string text(size_t(length), '\0');
  std::snprintf(text.data(), text.size() + 1, "%5.1f", percent);
  return text;
}

// A text of several lines on one row: its lines joined by " · ", blank ones left out, no more of it than
// `columns` show.
std::string one_row(std::string_view text, uint16_t columns) {
  std::string row;
  size_t width = 0;
  while (width < columns) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) {
      if (!row.empty()) {
        row += kLineJoint;
        width += tui::display_width(kLineJoint);
      }
      const std::string_view shown = tui::visible_prefix(line, columns);
      row += shown;
      width += tui::display_width(shown);
    }
    if (end == text.size()) break;
    text.remove_prefix(end + 1);
  }
  return std::string(tui::visible_prefix(row, columns));
}

// Spinner and status, then the percentage when one is known. Only called while a status is present. Texts are
// cut to the `columns` of the line: a status or toast can hold a huge title or answer.
void append_status(std::vector<Span>& spans, const AppState& state, uint16_t columns) {
  std::string text = " ";
  text += spinner_frame(state.tick);
  text += " ";
  text += one_row(*state.status, columns);
  spans.emplace_back(std::move(text));
  if (state.progress_percent) spans.emplace_back(" — " + percent_text(*state.progress_percent) + "%");
}

std::string_view focus_label(const AppState& state) {
  return state.panel && state.pane_focus ? "B" : "A";
}

// The toast's label in bold, then its text followed by `tail`, both in the level's colour.
void append_toast(std::vector<Span>& spans, const AppState& state, std::string_view tail, uint16_t columns) {
  const ToastLook look = toast_look(state.toast_level);
  spans.emplace_back(std::string(look.label), Style{}.with_fg(look.colour).bold());
  spans.emplace_back(one_row(*state.toast_text, columns) + std::string(tail),
                     Style{}.with_fg(look.colour));
}

// "focus: " and the label, in magenta, then the editing marker (without a colour) while the panel's form edits.
void append_focus(std::vector<Span>& spans, const AppState& state) {
  spans.emplace_back("focus: " + std::string(focus_label(state)), Style{}.with_fg(tui::colors::Magenta));
  const state::Widget* widget = state.pane_widget();
  if (widget && widget->captures_text()) spans.emplace_back("  |  editing");
}

void draw_line(tui::Frame& frame, tui::Rect area, std::vector<Span> spans, Style base) {
  frame.render_widget(tui::Paragraph({tui::Line(std::move(spans))}).style(base), area);
}

}  // namespace

void draw_status(tui::Frame& frame, tui::Rect area, const AppState& state) {
  std::vector<Span> spans;
  const auto separate = [&spans] {
    if (!spans.empty()) spans.emplace_back(std::string(kSeparator));
  };
  if (state.status) append_status(spans, state, area.width);
  if (state.toast_text) {
    separate();
    append_toast(spans, state, {}, area.width);
  }
  if (state.view == state::View::Panel) {
    separate();
    append_focus(spans, state);
  }
  draw_line(frame, area, std::move(spans), Style{}.with_fg(tui::colors::Magenta));
}

std::string fitted_hint(std::string_view hint, std::vector<std::string_view> spare, size_t room) {
  for (;;) {
    std::string line(hint);
    for (std::string_view part : spare) {
      if (!line.empty()) line += kHintSeparator;
      line += part;
    }
    if (spare.empty() || tui::display_width(line) <= room) return line;
    spare.erase(spare.size() >= 2 ? spare.end() - 2 : spare.begin());
  }
}

void draw_footer_combined(tui::Frame& frame, tui::Rect area, const AppState& state, std::string_view hint,
                          const std::vector<std::string>& spare) {
  std::vector<Span> spans;
  if (state.status) {
    append_status(spans, state, area.width);
    spans.emplace_back(std::string(kSeparator));
  }
  if (state.toast_text) append_toast(spans, state, kSeparator, area.width);
  if (state.view == state::View::Panel) {
    append_focus(spans, state);
    spans.emplace_back(std::string(kSeparator));
  }
  size_t used = 0;
  for (const Span& span : spans) used += tui::display_width(span.content);
  spans.emplace_back(fitted_hint(hint, {spare.begin(), spare.end()}, sat::sub<size_t>(area.width, used)),
                     Style{}.with_fg(tui::colors::DarkGray));
  draw_line(frame, area, std::move(spans), Style{});
}

}  // namespace dyx::widgets
