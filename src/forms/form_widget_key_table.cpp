// The keys of the form widget, by where the form stands.
#include "forms/form_widget.hpp"

namespace dyx::forms {

using state::KeyContext;

// The order of the checks picks the table. An open edit comes before everything else. A waiting
// question comes next, but only while the cursor stands on the button that asked it. Then come the
// button rows, then the field's kind. With Confirm::Reset pending and the cursor moved to Save,
// the result is FormButton, not FormConfirm.
KeyContext FormWidget::key_context() const {
  if (form_.editing) return editing_context(form_.selected_field());
  // asked is cancel_row whenever the question is not Reset, Confirm::None included;
  // question_pending on the next line keeps that case out.
  const size_t asked = form_.pending_confirm == Confirm::Reset ? form_.reset_row() : form_.cancel_row();
  if (question_pending() && form_.selected == asked) return KeyContext::FormConfirm;
  const FormField* field = form_.selected_field();
  if (field == nullptr) return KeyContext::FormButton;
  // Select and TextArea have tables of their own; the other six kinds share the FormField table.
  return std::visit(
      PerKind{[](const kinds::Select&) { return KeyContext::FormChoice; },
              [](const kinds::TextArea&) { return KeyContext::FormTextArea; },
              [](const OneOf<kinds::Text, kinds::Password, kinds::Number, kinds::Array, kinds::Bool,
                             kinds::MultiSelect> auto&) { return KeyContext::FormField; }},
      field->kind);
}

// Given selected_field(), which is null on a button row; an edit there gets EditNowhere, where Esc
// leaves and typed characters reach type, which finds no field.
KeyContext FormWidget::editing_context(const FormField* field) {
  if (field == nullptr) return KeyContext::EditNowhere;
  return std::visit(PerKind{[](const OneOf<kinds::Text, kinds::Password> auto&) { return KeyContext::EditText; },
                            [](const kinds::TextArea&) { return KeyContext::EditTextArea; },
                            [](const kinds::Number&) { return KeyContext::EditNumber; },
                            [](const kinds::Array&) { return KeyContext::EditList; },
                            [](const kinds::Select&) { return KeyContext::EditChoice; },
                            [](const kinds::MultiSelect&) { return KeyContext::EditChoices; },
                            [](const kinds::Bool&) { return KeyContext::EditToggle; }},
                    field->kind);
}

namespace {

using state::call;
using state::holds;
using state::Show;
using tui::KeyMatch;
using Kind = tui::KeyCode::Kind;
using Row = state::Binding<FormWidget>;

}  // namespace

// The rows of the form's key tables. A friend of the widget: the rows call its actions.
struct FormKeys {
  // Rows several tables share. While a Reset or Cancel question waits, Esc answers it, wherever the form stands.
  static constexpr Row no{KeyMatch::key(Kind::Esc), call<&FormWidget::drop_question>, {"esc", "no"},
                          holds<&FormWidget::question_pending>};
  // One condition for every refresh row, so "r" and "R" work or fail together.
  static constexpr auto options = holds<&FormWidget::takes_refresh>;
  // Shown in the hint bar; refresh_help is the same row shown only in help, and refresh_upper is
  // never shown.
  static constexpr Row refresh{KeyMatch::ch(U'r'), call<&FormWidget::reload_options>, {"r", "refresh"}, options};
  static constexpr Row refresh_help{KeyMatch::ch(U'r'), call<&FormWidget::reload_options>,
                                    {"r", "refresh", Show::Help}, options};
  static constexpr Row refresh_upper{KeyMatch::ch(U'R'), call<&FormWidget::reload_options>,
                                     {"R", "refresh", Show::Hidden}, options};
  // One condition for every submit row, so "s" and "S" work or fail together.
  static constexpr auto submittable = holds<&FormWidget::can_submit>;
  // submits_help is this row kept to help only; submits_upper takes "S" without showing it.
  static constexpr Row submits{KeyMatch::plain(U's'), call<&FormWidget::submit>, {"s", "submit"}, submittable};
  static constexpr Row submits_help{KeyMatch::plain(U's'), call<&FormWidget::submit>, {"s", "submit", Show::Help},
                                    submittable};
  static constexpr Row submits_upper{KeyMatch::ch(U'S'), call<&FormWidget::submit>, {"S", "submit", Show::Hidden},
                                     submittable};
  // Without a submit command, or while a submit runs, "s" says why nothing happens.
  static constexpr Row submit_refused{KeyMatch::plain(U's'), call<&FormWidget::refuse_submit>,
                                      {"s", "submit", Show::Hidden}};
  static constexpr Row submit_refused_upper{KeyMatch::ch(U'S'), call<&FormWidget::refuse_submit>,
                                            {"S", "submit", Show::Hidden}};
  // Up and Down move over fields and buttons alike; row_up and row_down may also ask for option
  // lists.
  static constexpr Row field_up{KeyMatch::key(Kind::Up), call<&FormWidget::row_up>, {"↑", "select field"}};
  static constexpr Row field_down{KeyMatch::key(Kind::Down), call<&FormWidget::row_down>, {"↓", "select field"}};
  // On a field Enter starts an edit, or acts at once on kinds that need no edit, such as Bool.
  static constexpr Row edit{KeyMatch::key(Kind::Enter), call<&FormWidget::enter>, {"Enter", "edit"}};
  static constexpr Row typing{KeyMatch::typed(), call<&FormWidget::type>, {"Type", "type", Show::KeysOnly}};
  // Swallows characters in choice tables; type finds nothing to do for Select or Bool, and no
  // field on a button row.
  static constexpr Row typed_ignored{KeyMatch::typed(), call<&FormWidget::type>, {"Type", "ignored", Show::Hidden}};
  static constexpr Row erase{KeyMatch::key(Kind::Backspace), call<&FormWidget::backspace>,
                             {"Backspace", "delete", Show::Help}};
  // Same action as edit: for one-line fields enter_on_field toggles editing, so this Enter ends
  // it.
  static constexpr Row finish{KeyMatch::key(Kind::Enter), call<&FormWidget::enter>, {"Enter", "finish"}};
  // Ends the edit without undoing what was typed into a one-line field.
  static constexpr Row exit_edit{KeyMatch::key(Kind::Esc), call<&FormWidget::leave_edit>, {"esc", "exit edit"}};

  // Space toggles the entry under the list cursor and opens the list, but only on a multi-select.
  static constexpr Row kField[] = {
      no, field_up, field_down, edit,
      {KeyMatch::ch(U' '), call<&FormWidget::toggle_and_open>, {"Space", "toggle", Show::Help},
       holds<&FormWidget::on_multi_select>},
      refresh, refresh_upper, submits, submits_upper, submit_refused, submit_refused_upper,
  };
  // Left and Right cycle the chosen entry in place, without opening the list.
  static constexpr Row kChoice[] = {
      no, field_up, field_down, edit,
      {KeyMatch::key(Kind::Left), call<&FormWidget::left>, {"←", "change"}},
      {KeyMatch::key(Kind::Right), call<&FormWidget::right>, {"→", "change"}},
      refresh, refresh_upper, submits, submits_upper, submit_refused, submit_refused_upper,
  };
  // The hint of the multi-line field leaves "s" out, as it always has; the key still submits.
  static constexpr Row kTextArea[] = {
      no, field_up, field_down, edit, refresh, refresh_upper, submits_help, submits_upper, submit_refused, submit_refused_upper,
  };
  // Left and Right walk between the Save, Reset and Cancel buttons.
  static constexpr Row kButton[] = {
      no,
      {KeyMatch::key(Kind::Up), call<&FormWidget::row_up>, {"↑", "select"}},
      {KeyMatch::key(Kind::Down), call<&FormWidget::row_down>, {"↓", "select"}},
      {KeyMatch::key(Kind::Left), call<&FormWidget::left>, {"←", "button", Show::Help}},
      {KeyMatch::key(Kind::Right), call<&FormWidget::right>, {"→", "button", Show::Help}},
      {KeyMatch::key(Kind::Enter), call<&FormWidget::enter>, {"Enter", "press"}},
      refresh_help, refresh_upper, submits, submits_upper, submit_refused, submit_refused_upper,
  };
  // Enter comes first and answers yes; the shared no row answers no.
  static constexpr Row kConfirm[] = {
      {KeyMatch::key(Kind::Enter), call<&FormWidget::enter>, {"Enter", "yes"}},
      no,
      {KeyMatch::key(Kind::Up), call<&FormWidget::row_up>, {"↑", "select", Show::Help}},
      {KeyMatch::key(Kind::Down), call<&FormWidget::row_down>, {"↓", "select", Show::Help}},
      {KeyMatch::key(Kind::Left), call<&FormWidget::left>, {"←", "button", Show::Help}},
      {KeyMatch::key(Kind::Right), call<&FormWidget::right>, {"→", "button", Show::Help}},
      refresh_help, refresh_upper, submits_help, submits_upper, submit_refused, submit_refused_upper,
  };
  // Text and password edits: typing appends, Backspace drops the last character.
  static constexpr Row kEditText[] = {no, typing, erase, finish, exit_edit};
  // Up and Down step the number by one instead of moving between fields.
  static constexpr Row kEditNumber[] = {
      no, typing,
      {KeyMatch::key(Kind::Up), call<&FormWidget::step_up>, {"↑", "step"}},
      {KeyMatch::key(Kind::Down), call<&FormWidget::step_down>, {"↓", "step"}},
      erase, finish, exit_edit,
  };
  // Enter adds a ", " separator instead of ending the edit; only Esc leaves.
  static constexpr Row kEditList[] = {
      no, typing, erase, {KeyMatch::key(Kind::Enter), call<&FormWidget::enter>, {"Enter", "next item"}}, exit_edit,
  };
  // Turns an editor member into a row action that does nothing when no multi-line editor is open.
  template <void (tui::TextEditor::*Edit)()>
  static constexpr auto in_editor = call<&FormWidget::in_editor<Edit>>;
  using Editor = tui::TextEditor;
  // Enter inserts a line break, so Ctrl+S saves and Esc drops the editor's changes.
  static constexpr Row kEditTextArea[] = {
      no,
      {KeyMatch::typed(), call<&FormWidget::editor_type>, {"Type", "type", Show::KeysOnly}},
      {KeyMatch::key(Kind::Enter), in_editor<&Editor::new_line>, {"Enter", "newline"}},
      {KeyMatch::control(U's'), call<&FormWidget::commit_textarea>, {"Ctrl+S", "save"}},
      {KeyMatch::key(Kind::Esc), call<&FormWidget::leave_edit>, {"esc", "cancel"}},
      {KeyMatch::key(Kind::Up), in_editor<&Editor::up>, {"↑", "move", Show::Help}},
      {KeyMatch::key(Kind::Down), in_editor<&Editor::down>, {"↓", "move", Show::Help}},
      {KeyMatch::key(Kind::Left), in_editor<&Editor::left>, {"←", "move", Show::Help}},
      {KeyMatch::key(Kind::Right), in_editor<&Editor::right>, {"→", "move", Show::Help}},
      {KeyMatch::key(Kind::Home), in_editor<&Editor::line_start>, {"Home", "line start/end", Show::Help}},
      {KeyMatch::key(Kind::End), in_editor<&Editor::line_end>, {"End", "line start/end", Show::Help}},
      {KeyMatch::key(Kind::Backspace), in_editor<&Editor::backspace>, {"Backspace", "delete", Show::Help}},
  };
  // Up and Down move the list cursor; Enter, Left and Right all take the entry under it and close
  // the list.
  static constexpr Row kEditChoice[] = {
      no,
      {KeyMatch::key(Kind::Up), call<&FormWidget::step_up>, {"↑", "move"}},
      {KeyMatch::key(Kind::Down), call<&FormWidget::step_down>, {"↓", "move"}},
      {KeyMatch::key(Kind::Enter), call<&FormWidget::enter>, {"Enter", "select"}},
      {KeyMatch::key(Kind::Left), call<&FormWidget::left>, {"←", "commit"}},
      {KeyMatch::key(Kind::Right), call<&FormWidget::right>, {"→", "commit"}},
      exit_edit, typed_ignored,
  };
  // Space goes to type, which toggles on a space; Enter toggles through enter_on_field.
  static constexpr Row kEditChoices[] = {
      no,
      {KeyMatch::key(Kind::Up), call<&FormWidget::step_up>, {"↑", "move"}},
      {KeyMatch::key(Kind::Down), call<&FormWidget::step_down>, {"↓", "move"}},
      {KeyMatch::ch(U' '), call<&FormWidget::type>, {"Space", "toggle"}},
      {KeyMatch::key(Kind::Enter), call<&FormWidget::enter>, {"Enter", "toggle"}},
      exit_edit, typed_ignored,
  };
  // Enter flips the value; nothing else edits a Bool.
  static constexpr Row kEditToggle[] = {
      no, {KeyMatch::key(Kind::Enter), call<&FormWidget::enter>, {"Enter", "toggle"}}, exit_edit, typed_ignored,
  };
  // No field to edit: only the Esc rows do anything.
  static constexpr Row kEditNowhere[] = {no, exit_edit, typed_ignored};

  // Every context without a case, FormField among them, falls to kField.
  static state::KeyTable<FormWidget> table(KeyContext context) {
    switch (context) {
      case KeyContext::FormChoice: return kChoice;
      case KeyContext::FormTextArea: return kTextArea;
      case KeyContext::FormButton: return kButton;
      case KeyContext::FormConfirm: return kConfirm;
      case KeyContext::EditText: return kEditText;
      case KeyContext::EditNumber: return kEditNumber;
      case KeyContext::EditList: return kEditList;
      case KeyContext::EditTextArea: return kEditTextArea;
      case KeyContext::EditChoice: return kEditChoice;
      case KeyContext::EditChoices: return kEditChoices;
      case KeyContext::EditToggle: return kEditToggle;
      case KeyContext::EditNowhere: return kEditNowhere;
      default: return kField;
    }
  }
};

// The tables are static, so the same context always gives the same rows.
state::KeyTable<FormWidget> FormWidget::key_table(KeyContext context) { return FormKeys::table(context); }

}  // namespace dyx::forms
