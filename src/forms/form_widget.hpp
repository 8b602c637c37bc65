#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "state/effect.hpp"
#include "state/widget.hpp"
#include "tui/frame.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"
#include "tui/scroll_state.hpp"
#include "tui/text_editor.hpp"
#include "forms/form_draw.hpp"
#include "forms/form_model.hpp"

namespace dyx::forms {

// The pane widget of a form: moves between fields and buttons, edits values, opens choice lists and a pop-up
// editor for multi-line fields, asks for option lists, and turns Save, Reset and Cancel into effects. Its keys
// depend on where it stands: a field of each kind, a button, a question, or a field being edited.
class FormWidget : public state::Widget {
 public:
  // Takes the snapshot and makes one editor per multi-line field.
  explicit FormWidget(FormState form);

  void render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t tick) override;
  state::KeyResult on_key(const tui::KeyEvent& key) override;
  state::WidgetKeys keys() const override;
  // While a field is edited every character is typed into it.
  bool captures_text() const override { return form_.editing; }
  // While a field is edited: the multi-line editor takes every line, a one-line field the first (a number field
  // only what it would accept typed); no other field takes text.
  state::KeyResult paste(std::string_view text) override;
  // The filled-in passwords.
  std::vector<std::string> secrets() const override;
  // Option lists for its fields, the course of its submits, and the clock.
  bool take(state::WidgetMsg msg) override;
  // Moves to the field or button clicked, as the arrow keys would; not while a field is edited or a question
  // waits.
  state::KeyResult click(tui::Rect area, uint16_t column, uint16_t row) override;
  // Scrolls the form's window, leaving the focus where it is, until the next key or click brings it back into
  // view.
  state::KeyResult wheel(int rows) override;

  // Ctrl+S: ends a multi-line edit, keeping the editor's text. False when no such edit is open.
  bool commit_textarea();

  // The form's title while it has changes.
  std::optional<std::string> unsaved_changes() const override;

  // What "copy" takes: the command line as shown (shown_cmdline); empty without a submit command.
  std::optional<std::string> copy_text() const override;
  bool copies() const override { return form_.submit.has_value(); }

  FormState& form() { return form_; }
  const FormState& form() const { return form_; }
  const tui::TextEditor* editor(const std::string& name) const;

 private:
  friend struct FormKeys;
  state::KeyContext key_context() const;
  static state::KeyTable<FormWidget> key_table(state::KeyContext context);
  static state::KeyContext editing_context(const FormField* field);

  // Conditions of key rows.
  bool question_pending() const { return form_.pending_confirm != Confirm::None; }
  // "r" is the form's: the current field has options to reload, or the form has changes to keep and option lists
  // to refresh instead.
  bool takes_refresh() const;
  // A submit command, and no submit running.
  bool can_submit() const { return form_.submit.has_value() && !form_.submitting; }
  bool on_multi_select() const;

  // Key actions.
  void enter(state::KeyResult& result);
  void enter_on_field(FormField& field);
  void row_up(state::KeyResult& result);
  void row_down(state::KeyResult& result);
  void step_up() { edit_arrow(true); }
  void step_down() { edit_arrow(false); }
  void edit_arrow(bool up);
  void left() { sideways(true); }
  void right() { sideways(false); }
  void sideways(bool left);
  void backspace();
  void type(state::KeyResult& result);
  // "r": the options of the current field; on a changed form, those of every field instead of a reload.
  void reload_options(state::KeyResult& result) const;
  void toggle_and_open();
  void submit(state::KeyResult& result);
  void refuse_submit(state::KeyResult& result) const;
  void drop_question();
  void leave_edit();
  // The multi-line editor's rows: a typed character, or an edit of the open editor.
  void editor_type(state::KeyResult& result);
  template <void (tui::TextEditor::*Edit)()>
  void in_editor() {
    if (tui::TextEditor* editor = open_editor()) (editor->*Edit)();
  }

  // Asks for the options of the field at `index` when it has none or they are stale.
  void fetch_check(size_t index, state::Effects& effects) const;
  // An editor holding the field's text, its cursor at the end.
  static tui::TextEditor fresh_editor(const FormField& field);
  // The editor of the multi-line field being edited, if any.
  tui::TextEditor* open_editor();
  const tui::TextEditor* open_editor() const;

  FormState form_;
  std::map<std::string, tui::TextEditor> editors_;
  // The time of the last tick heard, which option lists age by.
  OptionsClock::time_point now_;
  // The form's lines in view: a form taller than its pane scrolls.
  tui::ScrollState scroll_;
  WindowMode window_ = WindowMode::FollowsFocus;
};

}  // namespace dyx::forms
