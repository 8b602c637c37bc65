/*
 * Builds the form pane. The constructor records the starting values with capture_initial and gives
 * each multi-line field its own editor, kept in editors_ under the field's name. open_editor finds
 * that editor only while form_.editing is set and the current field is multi-line. render draws
 * the form and then lays that editor over it in a cleared pop-up. commit_textarea copies the
 * editor's text back into the field and leaves edit mode.
 */
#include "forms/form_widget.hpp"

#include <utility>

#include "platform/line_text.hpp"
#include "tui/block.hpp"
#include "tui/clear.hpp"
#include "tui/layout.hpp"
#include "forms/form_cmdline.hpp"
#include "forms/form_draw.hpp"
#include "forms/form_field_edit.hpp"
#include "forms/form_snapshot.hpp"

namespace dyx::forms {
namespace {

// The middle 80 % across and 70 % down.
tui::Rect popup_area(tui::Rect area) {
  using tui::Constraint;
  // Three bands of 15/70/15 percent down, then the middle band cut 10/80/10 across; a 100×40 area
  // gives a box about 80 wide and 28 tall, starting near column 10, row 6.
  const auto rows = tui::split(area, tui::Direction::Vertical,
                               {Constraint::percentage(15), Constraint::percentage(70), Constraint::percentage(15)});
  const auto cols = tui::split(rows[1], tui::Direction::Horizontal,
                               {Constraint::percentage(10), Constraint::percentage(80), Constraint::percentage(10)});
  return cols[1];
}

// Empty when the field holds no text; otherwise one entry per line, as platform::split_lines cuts
// it.
std::vector<std::string> editor_lines(const FormField& field) {
  std::vector<std::string> lines;
  if (const std::string* text = field.text()) {
    for (std::string_view line : platform::split_lines(*text)) lines.emplace_back(line);
  }
  return lines;
}

// The text a fresh editor gives back for the field: its lines joined with line feeds.
std::string editor_text(const FormField& field) { return tui::TextEditor(editor_lines(field)).text(); }

}  // namespace

tui::TextEditor FormWidget::fresh_editor(const FormField& field) {
  tui::TextEditor editor(editor_lines(field));
  // Opened to add to the text, as editors do.
  editor.text_end();
  return editor;
}

// The snapshot is taken from the form exactly as passed in, before any key can change a value.
FormWidget::FormWidget(FormState form) : form_(std::move(form)) {
  capture_initial(form_);
  for (const FormField& field : form_.fields) {
    if (field.is<kinds::TextArea>()) editors_.insert_or_assign(field.name, fresh_editor(field));
  }
}

// Null for a name with no editor, which covers every field that is not multi-line, since only
// TextArea fields get one.
const tui::TextEditor* FormWidget::editor(const std::string& name) const {
  const auto found = editors_.find(name);
  return found == editors_.end() ? nullptr : &found->second;
}

const tui::TextEditor* FormWidget::open_editor() const {
  const FormField* field = form_.current_field();
  // An editor left in editors_ after an edit ends is not returned: form_.editing must still be
  // set.
  if (!form_.editing || field == nullptr || !field->is<kinds::TextArea>()) return nullptr;
  return editor(field->name);
}

tui::TextEditor* FormWidget::open_editor() {
  // The mutable overload reuses the const lookup and drops const from its result, since the widget
  // itself is non-const here.
  return const_cast<tui::TextEditor*>(std::as_const(*this).open_editor());
}

bool FormWidget::commit_textarea() {
  tui::TextEditor* editor = open_editor();
  if (editor == nullptr) return false;
  FormField& field = *form_.current_field();
  std::string edited = editor->text();
  // Untouched text keeps its bytes: the editor knows neither "\r\n" nor a final line feed.
  if (edited != editor_text(field)) field.value = std::move(edited);
  // The dirty flag is recomputed and the message cleared even when the text came back unchanged.
  compute_dirty(form_);
  form_.editing = false;
  form_.message.reset();
  return true;
}

void FormWidget::render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t tick) {
  const FormField* field = form_.current_field();
  // A multi-line edit shows its own cursor in the pop-up instead of the caret.
  const bool multi_line = form_.editing && field != nullptr && field->is<kinds::TextArea>();
  // tick % 2 makes the caret blink, shown on even ticks and hidden on odd ones.
  draw_form(frame, area, form_, focused, tick % 2 == 0 && !multi_line, scroll_, window_);
  tui::TextEditor* editor = open_editor();
  if (editor == nullptr) return;
  editor->set_block(tui::Block().borders(tui::Borders::All).title("Editing: " + field->label +
                                                                   " — Ctrl+S Save • Esc Cancel"));
  const tui::Rect popup = popup_area(area);
  // Clear blanks the pop-up's cells first, so the form drawn underneath does not show through the
  // editor's empty space.
  frame.render_widget(tui::Clear{}, popup);
  editor->render(popup, frame.buffer());
}

std::optional<std::string> FormWidget::unsaved_changes() const {
  // Empty while the form is not dirty.
  if (!form_.dirty) return std::nullopt;
  return form_.title;
}

std::optional<std::string> FormWidget::copy_text() const { return shown_cmdline(form_); }

}  // namespace dyx::forms
