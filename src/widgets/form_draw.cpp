/*
 * Renders a form into a bordered box. For each field it writes a group heading when the group
 * changes, then the field's lines in the shape its kind needs, then any error. After the fields
 * come a blank line, the Save/Reset/Cancel row and the form's message. Every line goes through a
 * Lines collector sized to the box's inner height, which drops whatever does not fit, and the
 * loops also stop once it is full. FieldLook carries the selection, editing and caret state from
 * draw_form down to each kind's drawing, and the value styles follow from it.
 */
#include "widgets/form_draw.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/line_text.hpp"
#include "tui/block.hpp"
#include "tui/paragraph.hpp"
#include "tui/text.hpp"

namespace dyx::widgets {
namespace {

using tui::Line;
using tui::Span;
using tui::Style;
namespace colors = tui::colors;

// An open choice list shows at most this many options at once; the rest are reached by its offset.
constexpr size_t kChoiceRows = 8;
constexpr const char* kCaret = "▏";

const Style kPlain{};
const Style kDim = Style{}.with_fg(colors::DarkGray);
const Style kCyanBold = Style{}.with_fg(colors::Cyan).bold();
const Style kEditing = Style{}.with_fg(colors::Orange).bold();
const Style kHighlight = Style{}.with_fg(colors::Black).with_bg(colors::Orange).bold();

// Collects lines until the box is full.
class Lines {
 public:
  // A box with no inner rows gives a room of 0, so the collector is full from the start and keeps
  // nothing.
  explicit Lines(size_t room) : room_(room) {}
  bool full() const { return lines_.size() >= room_; }
  void add(Line line) {
    if (!full()) lines_.push_back(std::move(line));
  }
  // Moves the lines out, so this is meant to be called once, at the end.
  std::vector<Line> take() { return std::move(lines_); }

 private:
  size_t room_;
  std::vector<Line> lines_;
};

// How one field is drawn: its row state and the styles that follow from it.
struct FieldLook {
  bool highlighted;  // the field is `selected`
  bool editing;      // ... and being edited
  bool caret;        // ... and the caret is shown

  // Editing takes precedence over highlighting, and a field that is neither is plain.
  Style value() const { return editing ? kEditing : highlighted ? kCyanBold : kPlain; }
  std::string prefix(const FormField& field, const char* end) const {
    // A selected, required field "Name" with end ": " gives "› Name *: ".
    return std::string(highlighted ? "›" : " ") + " " + field.label + (field.required ? " *" : "") + end;
  }
};

size_t char_count(const std::string& text) {
  // Lead bytes are counted, so "pé" gives 2, not its 3 bytes.
  return size_t(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The prefix, the value in the value style, and the caret when it shows.
void value_line(Lines& out, const FormField& field, const FieldLook& look, std::string value) {
  // look.caret is true only while editing and blink is on, so the caret flashes with blink.
  if (look.caret) value += kCaret;
  out.add(Line({Span(look.prefix(field, ": ")), Span(std::move(value), look.value())}));
}

// The open list: eight rows from `offset`, the one under the cursor highlighted.
template <class Choices>
void choice_rows(Lines& out, const Choices& choices, const auto& mark) {
  const size_t count = choices.labels.size();
  // The offset is clamped to the count. With 20 labels and an offset of 15, rows 15 to 19 show.
  const size_t first = std::min(choices.offset, count);
  for (size_t i = first; i < std::min(first + kChoiceRows, count) && !out.full(); ++i) {
    const bool under_cursor = i == choices.cursor;
    std::string row = std::string("  ") + (under_cursor ? "›" : " ") + " " + mark(i) + " ";
    row += choices.labels[i];
    out.add(Line({Span(std::move(row), under_cursor ? kHighlight : kDim)}));
  }
}

void text_area_lines(Lines& out, const FormField& field, const kinds::TextArea& area, const FieldLook& look) {
  out.add(Line(look.prefix(field, ":")));
  const std::string* text = field.text();
  std::vector<std::string_view> lines = text ? platform::split_lines(*text) : std::vector<std::string_view>{};
  // Missing or empty text still gets one empty row, so the field and its caret have a place.
  if (lines.empty()) lines.emplace_back();
  size_t first = 0;
  size_t end = lines.size();
  if (look.editing) {
    // While editing, a window of edit_lines rows starting at the scroll is shown.
    first = std::min<uint64_t>(area.scroll, lines.size());
    end = std::min<uint64_t>(first + area.edit_lines, lines.size());
  } else if (field.max_lines && lines.size() > *field.max_lines) {
    end = *field.max_lines;
  }
  for (size_t i = first; i < end && !out.full(); ++i) {
    std::string line(lines[i]);
    // The caret goes at the end of the last row shown, wherever the text's cursor is.
    if (look.editing && look.caret && i + 1 == end) line += kCaret;
    out.add(Line({Span("  "), Span(std::move(line), look.value())}));
  }
  if (!look.editing && end < lines.size()) {
    const size_t more = lines.size() - end;
    // 12 lines with a max_lines of 5 give "… (7 more lines)".
    out.add(Line::styled("  … (" + std::to_string(more) + " more line" + (more == 1 ? "" : "s") + ")", kDim));
  }
}

void field_lines(Lines& out, const FormField& field, const FieldLook& look) {
  const std::string* text = field.text();
  // Null unless the value holds a bool; the kinds below fall back on it when there is no text.
  const auto* on = std::get_if<bool>(&field.value);
  std::visit(
      [&](const auto& kind) {
        using K = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<K, kinds::TextArea>) {
          text_area_lines(out, field, kind, look);
        } else if constexpr (std::is_same_v<K, kinds::Bool>) {
          out.add(Line({Span(look.prefix(field, ": ")),
                        Span(on && *on ? "[x]" : "[ ]", look.highlighted ? kCyanBold : kPlain)}));
        } else if constexpr (std::is_same_v<K, kinds::Select>) {
          // A selected index past the labels shows "(none)".
          const bool chosen = kind.selected < kind.labels.size();
          out.add(Line({Span(look.prefix(field, ": ")),
                        Span(std::string(chosen ? kind.labels[kind.selected] : "(none)"), look.value())}));
          if (look.editing) {
            choice_rows(out, kind, [&kind](size_t i) { return i == kind.selected ? "(•)" : "( )"; });
          }
        } else if constexpr (std::is_same_v<K, kinds::MultiSelect>) {
          const auto count = std::count(kind.checked.begin(), kind.checked.end(), true);
          out.add(Line({Span(look.prefix(field, ": ")), Span(std::to_string(count) + " selected", look.value())}));
          if (look.editing) {
            choice_rows(out, kind,
                        [&kind](size_t i) { return i < kind.checked.size() && kind.checked[i] ? "[x]" : "[ ]"; });
          }
        } else if constexpr (std::is_same_v<K, kinds::Password>) {
          std::string dots;
          if (text) {
            // One dot per character, so the dots give the length but not the text.
            for (size_t i = char_count(*text); i > 0; --i) dots += "•";
          }
          value_line(out, field, look, std::move(dots));
        } else if constexpr (std::is_same_v<K, kinds::Text>) {
          // A Text field holding a bool shows On or Off, and a Number or Array shows 1 or 0.
          value_line(out, field, look, text ? *text : (on && *on ? "On" : "Off"));
        } else {  // Number and Array
          value_line(out, field, look, text ? *text : (on && *on ? "1" : "0"));
        }
      },
      field.kind);
}

void button_line(Lines& out, const FormState& form) {
  // Save works only with a submit command, with changes, and while no submit is in progress.
  const bool save_enabled = form.submit && !form.submitting && form.dirty;
  const bool reset_enabled = form.dirty && !form.submitting;
  Style save = save_enabled ? kCyanBold : kDim;
  // A selected Save that cannot work is shown as dim text on orange, so the cursor shows without
  // the bright highlight.
  if (form.selected == form.save_row()) save = save_enabled ? kHighlight : kDim.with_bg(colors::Orange);
  Style reset = reset_enabled ? kCyanBold : kDim;
  if (form.selected == form.reset_row()) reset = kHighlight;
  const Style cancel = form.selected == form.cancel_row() ? kHighlight : kDim;
  out.add(Line({Span("  [ Save ]  ", save), Span("Reset  ", reset), Span("Cancel", cancel)}));
}

}  // namespace

void draw_form(tui::Frame& frame, tui::Rect area, const FormState& form, bool focused, bool blink) {
  tui::Block block = tui::Block()
                         .borders(tui::Borders::All)
                         .title(form.editing ? form.title + " — editing" : form.title)
                         .border_style(focused ? Style{}.with_fg(colors::Orange) : Style{});
  Lines out(block.inner(area).height);
  const std::string* heading = nullptr;
  for (size_t i = 0; i < form.fields.size() && !out.full(); ++i) {
    const FormField& field = form.fields[i];
    // The heading pointer is not reset by a field without a group. For groups A, none, A, the
    // heading "A" is therefore shown only once.
    if (field.group && (heading == nullptr || *heading != *field.group)) {
      out.add(Line::styled("-- " + *field.group + " --", Style{}.with_fg(colors::Magenta).bold()));
      // Points into form.fields, which this function does not change.
      heading = &*field.group;
    }
    const bool highlighted = i == form.selected;
    const bool editing = highlighted && form.editing;
    // The caret shows only on the field being edited, and only while blink is on.
    field_lines(out, field, FieldLook{highlighted, editing, editing && blink});
    if (field.error) out.add(Line::styled("  ! " + *field.error, Style{}.with_fg(colors::Red)));
  }
  // Without fields, the buttons come first and have no blank line above them.
  if (!form.fields.empty()) out.add(Line());
  button_line(out, form);
  if (form.message) out.add(Line::styled(*form.message, kDim));
  frame.render_widget(tui::Paragraph(out.take()).block(std::move(block)), area);
}

}  // namespace dyx::widgets
