#include "forms/form_draw.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/line_text.hpp"
#include "tui/block.hpp"
#include "tui/paragraph.hpp"
#include "tui/text.hpp"

namespace dyx::forms {
namespace {

using tui::Line;
using tui::Span;
using tui::Style;
namespace colors = tui::colors;

constexpr const char* kCaret = "▏";
// The button line, all ASCII: a character a column.
constexpr const char* kSave = "  [ Save ]  ";
constexpr const char* kReset = "Reset  ";
constexpr size_t kSaveWidth = std::char_traits<char>::length(kSave);
constexpr const char* kCancel = "Cancel";
constexpr size_t kResetWidth = std::char_traits<char>::length(kReset);
constexpr size_t kCancelWidth = std::char_traits<char>::length(kCancel);

const Style kPlain{};
const Style kDim = Style{}.with_fg(colors::DarkGray);
const Style kCyanBold = Style{}.with_fg(colors::Cyan).bold();
const Style kEditing = Style{}.with_fg(colors::Orange).bold();
const Style kHighlight = Style{}.with_fg(colors::Black).with_bg(colors::Orange).bold();

// Counts the form's lines and builds only those of a window [from, to), so a frame costs little more for a
// form of a thousand fields than for one of ten.
class Lines {
 public:
  Lines(size_t from, size_t to) : from_(from), to_(to) {}
  size_t count() const { return count_; }
  // `make` gives the next line; it is called only for a line in the window.
  template <class Make>
  void add(const Make& make) {
    if (count_ >= from_ && count_ < to_) lines_.push_back(make());
    ++count_;
  }
  std::vector<Line> take() { return std::move(lines_); }

 private:
  size_t from_;
  size_t to_;
  size_t count_ = 0;
  std::vector<Line> lines_;
};

// How one field is drawn: its row state and the styles that follow from it.
struct FieldLook {
  bool highlighted;  // the field is `selected`
  bool editing;      // ... and being edited
  bool caret;        // ... and the caret is shown

  Style value() const { return editing ? kEditing : highlighted ? kCyanBold : kPlain; }
  // Choices show no caret, even while their list is open.
  FieldLook without_caret() const { return {highlighted, editing, false}; }
  std::string prefix(const FormField& field, const char* end) const {
    return std::string(highlighted ? "›" : " ") + " " + field.label + (field.required ? " *" : "") + end;
  }
};

size_t char_count(const std::string& text) {
  return size_t(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The prefix, the value (given by `value`) in the value style, and the caret when it shows.
void value_line(Lines& out, const FormField& field, const FieldLook& look, const auto& value) {
  out.add([&] {
    std::string shown = value();
    if (look.caret) shown += kCaret;
    return Line({Span(look.prefix(field, ": ")), Span(std::move(shown), look.value())});
  });
}

// The open list: eight rows from `offset`, the one under the cursor highlighted.
template <class Choices>
void choice_rows(Lines& out, const Choices& choices, const auto& mark) {
  const size_t count = choices.labels.size();
  const size_t first = std::min(choices.list.offset, count);
  for (size_t i = first; i < std::min(first + kChoiceRows, count); ++i) {
    out.add([&] {
      const bool under_cursor = i == choices.list.selected;
      std::string row = std::string("  ") + (under_cursor ? "›" : " ") + " " + mark(i) + " ";
      row += choices.labels[i];
      return Line({Span(std::move(row), under_cursor ? kHighlight : kDim)});
    });
  }
}

void text_area_lines(Lines& out, const FormField& field, const kinds::TextArea& area, const FieldLook& look) {
  out.add([&] { return Line(look.prefix(field, ":")); });
  const std::string* text = field.text();
  std::vector<std::string_view> lines = text ? platform::split_lines(*text) : std::vector<std::string_view>{};
  if (lines.empty()) lines.emplace_back();
  size_t end = lines.size();
  if (look.editing) {
    end = std::min<uint64_t>(area.edit_lines, lines.size());
  } else if (field.max_lines && lines.size() > *field.max_lines) {
    end = *field.max_lines;
  }
  for (size_t i = 0; i < end; ++i) {
    out.add([&] {
      std::string line(lines[i]);
      if (look.editing && look.caret && i + 1 == end) line += kCaret;
      return Line({Span("  "), Span(std::move(line), look.value())});
    });
  }
  if (!look.editing && end < lines.size()) {
    const size_t more = lines.size() - end;
    out.add([&] {
      return Line::styled("  … (" + std::to_string(more) + " more line" + (more == 1 ? "" : "s") + ")", kDim);
    });
  }
}

void field_lines(Lines& out, const FormField& field, const FieldLook& look) {
  const std::string* text = field.text();
  const auto* on = std::get_if<bool>(&field.value);
  std::visit(
      PerKind{[&](const kinds::TextArea& area) { text_area_lines(out, field, area, look); },
              [&](const kinds::Bool&) {
                out.add([&] {
                  return Line({Span(look.prefix(field, ": ")),
                               Span(on && *on ? "[x]" : "[ ]", look.highlighted ? kCyanBold : kPlain)});
                });
              },
              [&](const kinds::Select& select) {
                value_line(out, field, look.without_caret(), [&select] {
                  return std::string(select.selected < select.labels.size() ? select.labels[select.selected]
                                                                             : "(none)");
                });
                if (look.editing) {
                  choice_rows(out, select, [&select](size_t i) { return i == select.selected ? "(•)" : "( )"; });
                }
              },
              [&](const kinds::MultiSelect& multi) {
                value_line(out, field, look.without_caret(), [&multi] {
                  return std::to_string(std::count(multi.checked.begin(), multi.checked.end(), true)) + " selected";
                });
                if (look.editing) {
                  choice_rows(out, multi, [&multi](size_t i) {
                    return i < multi.checked.size() && multi.checked[i] ? "[x]" : "[ ]";
                  });
                }
              },
              [&](const kinds::Password&) {
                value_line(out, field, look, [text] {
                  std::string dots;
                  for (size_t i = text ? char_count(*text) : 0; i > 0; --i) dots += "•";
                  return dots;
                });
              },
              [&](const kinds::Text&) {
                value_line(out, field, look,
                           [text, on] { return text ? *text : std::string(on && *on ? "On" : "Off"); });
              },
              [&](const OneOf<kinds::Number, kinds::Array> auto&) {
                value_line(out, field, look, [text, on] { return text ? *text : std::string(on && *on ? "1" : "0"); });
              }},
      field.kind);
}

void button_line(Lines& out, const FormState& form) {
  const bool save_enabled = form.submit && !form.submitting && form.dirty;
  const bool reset_enabled = form.dirty && !form.submitting;
  Style save = save_enabled ? kCyanBold : kDim;
  if (form.selected == form.save_row()) save = save_enabled ? kHighlight : kDim.with_bg(colors::Orange);
  Style reset = reset_enabled ? kCyanBold : kDim;
  if (form.selected == form.reset_row()) reset = kHighlight;
  const Style cancel = form.selected == form.cancel_row() ? kHighlight : kDim;
  out.add([&] { return Line({Span(kSave, save), Span(kReset, reset), Span(kCancel, cancel)}); });
}

// Each line of the text on its own row, the first after `lead`, the others under it.
void multi_line(Lines& out, const std::string& text, const std::string& lead, Style style) {
  std::vector<std::string_view> lines = platform::split_lines(text);
  if (lines.empty()) lines.emplace_back();
  const std::string indent(lead.size(), ' ');
  for (size_t i = 0; i < lines.size(); ++i) {
    out.add([&] { return Line::styled((i == 0 ? lead : indent) + std::string(lines[i]), style); });
  }
}

// Where each row of the form begins among its lines: field i at fields[i] (its heading included), the buttons
// at `buttons`, which is also where the last field ends (the blank line before the buttons goes with it).
struct RowStarts {
  std::vector<size_t> fields;
  size_t buttons = 0;
};

// The fields and the button line; the message is drawn apart.
void body_lines(Lines& out, const FormState& form, bool blink, RowStarts* starts) {
  const std::string* heading = nullptr;
  for (size_t i = 0; i < form.fields.size(); ++i) {
    if (starts) starts->fields.push_back(out.count());
    const FormField& field = form.fields[i];
    if (field.group && (heading == nullptr || *heading != *field.group)) {
      out.add([&] { return Line::styled("-- " + *field.group + " --", Style{}.with_fg(colors::Magenta).bold()); });
      heading = &*field.group;
    }
    const bool highlighted = i == form.selected;
    const bool editing = highlighted && form.editing;
    field_lines(out, field, FieldLook{highlighted, editing, editing && blink});
    if (field.error) multi_line(out, *field.error, "  ! ", Style{}.with_fg(colors::Red));
  }
  if (!form.fields.empty()) out.add([] { return Line(); });
  if (starts) starts->buttons = out.count();
  button_line(out, form);
}

// The lines of the highlighted row: a field's, or the button line.
std::pair<size_t, size_t> focus_lines(const FormState& form, const RowStarts& starts) {
  const size_t n = form.fields.size();
  if (form.selected >= n) return {starts.buttons, starts.buttons + 1};
  return {starts.fields[form.selected], form.selected + 1 < n ? starts.fields[form.selected + 1] : starts.buttons};
}

// The window from line `first`, lowered so that no rows stay empty at the bottom.
FormWindow window_from(size_t total, size_t rows, size_t first) {
  if (total <= rows) return {0, total, false, false};
  const bool markers = rows >= 3;
  // At the end the window has a marker above it and none below.
  first = std::min(first, tui::ScrollState{.count = total, .viewport = rows - markers}.max_offset());
  const bool above = markers && first > 0;
  const bool below = markers && first + rows - above < total;
  return FormWindow{first, rows - above - below, above, below};
}

}  // namespace

FormWindow form_window(size_t total, size_t rows, size_t focus_begin, size_t focus_end, size_t first) {
  FormWindow window = window_from(total, rows, first);
  if (focus_begin < window.first) window = window_from(total, rows, focus_begin);
  // A focus taller than the window shows its beginning.
  while (window.first < focus_begin && window.first + window.count < focus_end) {
    window = window_from(total, rows, window.first + 1);
  }
  return window;
}

namespace {

// Where the form's lines go in a box of `height` rows.
struct Placement {
  RowStarts starts;
  size_t total = 0;
  // The message's lines, the first `message_rows` of them shown under the scrolled part.
  std::vector<std::string_view> message_lines;
  size_t message_rows = 0;
  FormWindow window;
};

Placement place(const FormState& form, size_t height, size_t first_line, WindowMode mode) {
  Placement placed;
  Lines counted(0, 0);
  body_lines(counted, form, false, &placed.starts);
  placed.total = counted.count();
  // More lines than the box holds are never shown.
  if (form.message) placed.message_lines = platform::first_lines(*form.message, height);
  if (form.message && placed.message_lines.empty()) placed.message_lines.emplace_back();
  // The message stays in view below the scrolled part, taking at most half the box.
  const size_t message = placed.message_lines.size();
  placed.message_rows = placed.total + message <= height ? message : std::min(message, height / 2);
  const size_t rows = height - placed.message_rows;
  if (mode == WindowMode::Free) {
    placed.window = window_from(placed.total, rows, first_line);
  } else {
    const auto [focus_begin, focus_end] = focus_lines(form, placed.starts);
    placed.window = form_window(placed.total, rows, focus_begin, focus_end, first_line);
  }
  return placed;
}

tui::Block form_block(const FormState& form, bool focused) {
  return tui::Block()
      .borders(tui::Borders::All)
      .title(form.editing ? form.title + " — editing" : form.title)
      .border_style(focused ? Style{}.with_fg(colors::Orange) : Style{});
}

// The button under a column of the button line, as the line lays them out.
std::optional<size_t> button_at(const FormState& form, size_t column) {
  if (column < kSaveWidth) return form.save_row();
  if (column < kSaveWidth + kResetWidth) return form.reset_row();
  if (column < kSaveWidth + kResetWidth + kCancelWidth) return form.cancel_row();
  return std::nullopt;
}

}  // namespace

void draw_form(tui::Frame& frame, tui::Rect area, const FormState& form, bool focused, bool blink,
               tui::ScrollState& scroll, WindowMode mode) {
  tui::Block block = form_block(form, focused);
  const size_t height = block.inner(area).height;
  const Placement placed = place(form, height, scroll.offset, mode);
  const FormWindow& window = placed.window;
  scroll = {.offset = window.first, .count = placed.total, .viewport = window.count};

  Lines shown(window.first, window.first + window.count);
  body_lines(shown, form, blink, nullptr);
  std::vector<Line> lines;
  if (window.more_above) lines.push_back(Line::styled("  ↑ more above", kDim));
  for (Line& line : shown.take()) lines.push_back(std::move(line));
  if (window.more_below) lines.push_back(Line::styled("  ↓ more below", kDim));
  for (size_t i = 0; i < placed.message_rows; ++i) {
    lines.push_back(Line::styled(std::string(placed.message_lines[i]), kDim));
  }
  frame.render_widget(tui::Paragraph(std::move(lines)).block(std::move(block)), area);
}

std::optional<size_t> form_row_at(tui::Rect area, const FormState& form, const tui::ScrollState& scroll,
                                  uint16_t column, uint16_t row, WindowMode mode) {
  const tui::Rect inner = form_block(form, false).inner(area);
  if (!inner.contains(column, row)) return std::nullopt;
  const Placement placed = place(form, inner.height, scroll.offset, mode);
  const FormWindow& window = placed.window;
  const size_t at = size_t(row - inner.y);
  if (at < size_t(window.more_above) || at >= size_t(window.more_above) + window.count) return std::nullopt;
  const size_t line = window.first + at - size_t(window.more_above);
  if (line >= placed.starts.buttons) return button_at(form, size_t(column - inner.x));
  const auto& fields = placed.starts.fields;
  // The blank line before the buttons goes with the last field.
  return size_t(std::upper_bound(fields.begin(), fields.end(), line) - fields.begin()) - 1;
}

}  // namespace dyx::forms
