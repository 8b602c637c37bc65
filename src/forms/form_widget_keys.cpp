// What the keys of the form widget do.
#include <algorithm>

#include "platform/unicode_space.hpp"
#include "platform/utf8_encode.hpp"
#include "state/paste_notice.hpp"
#include "tui/pasted_text.hpp"
#include "tui/scroll_state.hpp"
#include "tui/unicode.hpp"
#include "forms/form_cmdline.hpp"
#include "forms/form_draw.hpp"
#include "forms/form_field_edit.hpp"
#include "forms/form_snapshot.hpp"
#include "forms/form_validate.hpp"
#include "forms/form_widget.hpp"

namespace dyx::forms {
namespace {

namespace fx = state::effects;

// Does nothing when the cursor is past the end of checked; with three flags, a cursor at 3 toggles
// nothing.
void toggle_at_cursor(kinds::MultiSelect& multi) {
  const size_t at = multi.list.selected;
  if (at < multi.checked.size()) multi.checked[at] = !multi.checked[at];
}

// The open list as long as its choices.
template <class Choices>
tui::ScrollState& open_list(Choices& choices) {
  // Count and viewport are set again on each call, so scrolling follows the labels as they stand
  // now, even after options were reloaded.
  choices.list.count = choices.labels.size();
  choices.list.viewport = kChoiceRows;
  return choices.list;
}

// The open list's cursor, keeping its rows in view.
template <class Choices>
void move_cursor(Choices& choices, bool up) {
  tui::ScrollState& list = open_list(choices);
  if (up) {
    list.select_up();
  } else {
    list.select_down();
  }
}

}  // namespace

state::KeyResult FormWidget::on_key(const tui::KeyEvent& key) {
  // Any key ends free scrolling from the wheel, so the view goes back to following the focus.
  window_ = WindowMode::FollowsFocus;
  // The context is worked out afresh for each key, so one key never sees a table from before the
  // previous key changed the state.
  return state::press_key(key_table(key_context()), *this, key);
}

state::WidgetKeys FormWidget::keys() const {
  const state::KeyContext context = key_context();
  // Uses the same context and table as on_key, so the hints match what the keys do.
  return {context, state::describe_keys(key_table(context), *this)};
}

bool FormWidget::takes_refresh() const {
  const auto has_options = [](const FormField& field) { return field.options_cmd.has_value(); };
  const FormField* field = form_.current_field();
  // The current field's own option list comes first; on a clean form a field without options_cmd
  // leaves "r" unused.
  if (field != nullptr && has_options(*field)) return true;
  // A dirty form takes "r" when any field loads options, wherever the cursor stands.
  return form_.dirty && std::ranges::any_of(form_.fields, has_options);
}

bool FormWidget::on_multi_select() const {
  const FormField* field = form_.selected_field();
  return field != nullptr && field->is<kinds::MultiSelect>();
}

void FormWidget::enter(state::KeyResult& result) {
  state::Effects& effects = result.effects;
  // On a field, Enter is an edit step, and the field's options are checked afterwards.
  if (FormField* field = form_.selected_field()) {
    enter_on_field(*field);
    fetch_check(form_.selected, effects);
    return;
  }
  // Button rows ignore Enter while an edit is open.
  if (form_.editing) return;
  if (form_.selected == form_.save_row()) {
    // One submit at a time.
    if (form_.submitting || !validate_form(form_)) return;
    if (auto effect = submit_effect(form_)) effects.push_back(std::move(*effect));
  } else if (form_.selected == form_.reset_row()) {
    // Reset on an unchanged form asks nothing.
    if (!form_.dirty) return;
    // The first Enter only asks; a second Enter on the same button carries it out.
    if (form_.pending_confirm == Confirm::Reset) {
      reset_to_initial(form_);
      effects.push_back(fx::ShowToast{"Reset", 2, state::ToastLevel::Info});
      form_.pending_confirm = Confirm::None;
    } else {
      form_.pending_confirm = Confirm::Reset;
      form_.message = "Press Enter to confirm Reset • Esc to cancel";
    }
  } else if (form_.selected == form_.cancel_row()) {
    // Unlike Reset, Cancel asks even on a form with no changes.
    if (form_.pending_confirm == Confirm::Cancel) {
      effects.push_back(fx::ClearPane{true});
      form_.pending_confirm = Confirm::None;
    } else {
      form_.pending_confirm = Confirm::Cancel;
      form_.message = "Press Enter to confirm Cancel • Esc to stay";
    }
  }
}

void FormWidget::enter_on_field(FormField& field) {
  std::string* text = field.text();
  std::visit(PerKind{[&](const OneOf<kinds::Text, kinds::Password, kinds::Number> auto&) {
                       // Enter both opens and closes a one-line edit; a field without text never
                       // opens.
                       if (text) form_.editing = !form_.editing;
                     },
                     [&](const kinds::TextArea&) {
                       // A fresh editor is built on each opening, so the leftovers of an edit
                       // dropped with Esc never return.
                       if (form_.editing || !text) return;
                       form_.editing = true;
                       editors_.insert_or_assign(field.name, fresh_editor(field));
                     },
                     [&](const kinds::Array&) {
                       if (!text) return;
                       if (!form_.editing) {
                         form_.editing = true;
                         return;
                       }
                       // Adds a separator only after a real item: "a, b" becomes "a, b, ", while
                       // "a," and an empty text stay as they are.
                       const std::string_view kept = platform::trim_space_end(*text);
                       if (!kept.empty() && !kept.ends_with(',')) *text += ", ";
                     },
                     [&](const kinds::Bool&) {
                       // A Bool flips at once, without entering edit mode.
                       auto* on = std::get_if<bool>(&field.value);
                       if (!on) return;
                       *on = !*on;
                       compute_dirty(form_);
                     },
                     [&](kinds::Select& select) {
                       if (!form_.editing) {
                         // The list opens on the chosen entry, in view.
                         open_list(select).selected = select.selected;
                         select.list.keep_selection_visible();
                         form_.editing = true;
                         return;
                       }
                       // Enter on an open list takes the entry under the cursor and closes the
                       // list.
                       select.selected = select.list.selected;
                       form_.editing = false;
                       compute_dirty(form_);
                     },
                     [&](kinds::MultiSelect& multi) {
                       if (!form_.editing) {
                         form_.editing = true;
                         return;
                       }
                       // Once the list is open, each Enter toggles the entry under the cursor;
                       // only Esc closes it.
                       toggle_at_cursor(multi);
                       compute_dirty(form_);
                     }},
             field.kind);
}

void FormWidget::row_up(state::KeyResult& result) {
  // Stops at the first field; the fetch_check below runs even when nothing moved.
  if (form_.selected > 0) --form_.selected;
  fetch_check(form_.selected, result.effects);
}

state::KeyResult FormWidget::click(tui::Rect area, uint16_t column, uint16_t row) {
  state::KeyResult result;
  // A click is ignored while an edit is open or a question waits, so neither can be left by
  // clicking away.
  if (form_.editing || question_pending()) return result;
  const std::optional<size_t> clicked = form_row_at(area, form_, scroll_, column, row, window_);
  if (!clicked) return result;
  result.used = true;
  form_.selected = *clicked;
  window_ = WindowMode::FollowsFocus;
  // Clicks on a button row ask for no options.
  if (*clicked < form_.fields.size()) fetch_check(*clicked, result.effects);
  return result;
}

state::KeyResult FormWidget::wheel(int rows) {
  // The selection stays put; only the view moves, and WindowMode::Free keeps drawing from drifting
  // back to the focus.
  scroll_.scroll_by(rows);
  window_ = WindowMode::Free;
  return {};
}

void FormWidget::row_down(state::KeyResult& result) {
  // Stops at the Cancel button, the last row.
  if (form_.selected < form_.cancel_row()) ++form_.selected;
  // Moving onto the buttons checks the last field again.
  if (!form_.fields.empty()) fetch_check(std::min(form_.selected, form_.fields.size() - 1), result.effects);
}

void FormWidget::edit_arrow(bool up) {
  FormField* field = form_.selected_field();
  if (field == nullptr) return;
  std::visit(PerKind{[&](const kinds::Number& number) {
                       // One step per arrow press, up adding and down taking away.
                       step_number_value(*field, number, up ? 1 : -1);
                       compute_dirty(form_);
                     },
                     [up](OneOf<kinds::Select, kinds::MultiSelect> auto& choices) { move_cursor(choices, up); },
                     // Nothing to step.
                     [](const OneOf<kinds::Text, kinds::Password, kinds::TextArea, kinds::Array,
                                    kinds::Bool> auto&) {}},
             field->kind);
}

void FormWidget::sideways(bool left) {
  FormField* field = form_.selected_field();
  auto* select = field ? field->as<kinds::Select>() : nullptr;
  // While an open list is shown, Left or Right takes the cursor's entry and closes the list, just
  // as Enter does.
  if (form_.editing) {
    if (select == nullptr) return;
    select->selected = select->list.selected;
    form_.editing = false;
    compute_dirty(form_);
    return;
  }
  if (select != nullptr) {
    const size_t count = select->labels.size();
    // An empty list has nothing to cycle through.
    if (count == 0) return;
    // Wraps at both ends: with three labels, Left from 0 gives 2 and Right from 2 gives 0. min
    // pulls an out-of-range choice back in, so 5 goes Left to 2.
    if (left) select->selected = select->selected == 0 ? count - 1 : std::min(select->selected, count) - 1;
    else select->selected = select->selected + 1 >= count ? 0 : select->selected + 1;
    compute_dirty(form_);
  } else if (form_.selected == form_.cancel_row() && left) {
    form_.selected = form_.reset_row();
  } else if (form_.selected == form_.reset_row()) {
    form_.selected = left ? form_.save_row() : form_.cancel_row();
  } else if (form_.selected == form_.save_row() && !left) {
    form_.selected = form_.reset_row();
  }
}

void FormWidget::backspace() {
  FormField* field = form_.selected_field();
  std::string* text = field ? field->text() : nullptr;
  // Only text being edited can lose characters.
  if (!form_.editing || text == nullptr) return;
  const bool erased = std::visit(
      PerKind{[text](const kinds::Array&) {
                // A list field drops its last item rather than its last character.
                erase_list_tail(*text);
                return true;
              },
              [text](const OneOf<kinds::Text, kinds::Password, kinds::TextArea, kinds::Number> auto&) {
                erase_last_char(*text);
                return true;
              },
              [](const OneOf<kinds::Bool, kinds::Select, kinds::MultiSelect> auto&) { return false; }},
      field->kind);
  // Choice kinds change nothing, so validation and the dirty check are skipped for them.
  if (!erased) return;
  validate_text_inline(*field);
  compute_dirty(form_);
}

void FormWidget::type(state::KeyResult& result) {
  FormField* field = form_.selected_field();
  if (field == nullptr) return;
  const char32_t c = result.key.code.ch;
  std::string* text = field->text();
  std::visit(PerKind{[&](const kinds::Number& number) {
                       // A character the number would refuse is dropped, but the inline check
                       // still runs.
                       if (text && number_accepts(*text, number.integer, c)) platform::append_utf8(*text, c);
                       validate_text_inline(*field);
                     },
                     [&](kinds::MultiSelect& multi) {
                       // Only a space toggles; other characters on a multi-select do nothing.
                       if (c == U' ') toggle_at_cursor(multi);
                     },
                     [&](const OneOf<kinds::Text, kinds::Password, kinds::TextArea, kinds::Array> auto&) {
                       if (!text) return;
                       platform::append_utf8(*text, c);
                       validate_text_inline(*field);
                     },
                     [](const OneOf<kinds::Bool, kinds::Select> auto&) {}},
             field->kind);
  // Runs for every kind, even when nothing was typed in.
  compute_dirty(form_);
}

state::KeyResult FormWidget::paste(std::string_view pasted) {
  if (!form_.editing) return {};
  // The multi-line editor takes the whole paste, line breaks included, and nothing is dropped.
  if (tui::TextEditor* editor = open_editor()) {
    editor->paste(pasted);
    return state::pasted_line(false);
  }
  FormField* field = form_.selected_field();
  std::string* text = field ? field->text() : nullptr;
  if (text == nullptr) return {};
  // One-line fields take only the first line of the paste; rest_dropped reports whether more was
  // cut off.
  const tui::PastedLine line = tui::first_pasted_line(pasted);
  const bool taken = std::visit(
      PerKind{[&](const kinds::Number& number) {
                for (const char c : line.text) {
                  // Bytes of 0x80 and up, which belong to multi-byte characters, are skipped; each
                  // ASCII character is checked against the text as it has grown so far.
                  if (static_cast<unsigned char>(c) < 0x80 && number_accepts(*text, number.integer, char32_t(c))) {
                    *text += c;
                  }
                }
                return true;
              },
              [&](const OneOf<kinds::Text, kinds::Password, kinds::TextArea, kinds::Array> auto&) {
                *text += line.text;
                return true;
              },
              // Choices take no text.
              [](const OneOf<kinds::Bool, kinds::Select, kinds::MultiSelect> auto&) { return false; }},
      field->kind);
  if (!taken) return {};
  validate_text_inline(*field);
  compute_dirty(form_);
  return state::pasted_line(line.rest_dropped);
}

void FormWidget::reload_options(state::KeyResult& result) const {
  state::Effects& effects = result.effects;
  const auto load = [&effects](const FormField& field) {
    // The last LoadOptions argument is true here and false in fetch_check.
    effects.push_back(fx::LoadOptions{field.name, *field.options_cmd, field.unwrap, true});
  };
  // On a clean form only the current field reloads; a current field without options_cmd gives no
  // effect.
  if (!form_.dirty) {
    const FormField* current = form_.current_field();
    if (current && current->options_cmd) load(*current);
    return;
  }
  // A changed form is never rebuilt, which would drop what was typed: only its option lists load again.
  for (const FormField& field : form_.fields) {
    if (field.options_cmd) load(field);
  }
  effects.push_back(fx::ShowToast{"Form has changes: only its option lists are refreshed", 3, state::ToastLevel::Info});
}

void FormWidget::toggle_and_open() {
  // Does nothing off a multi-select; on one it toggles the entry under the cursor and opens the
  // list in one step.
  auto* multi = form_.selected_field() ? form_.selected_field()->as<kinds::MultiSelect>() : nullptr;
  if (multi == nullptr) return;
  toggle_at_cursor(*multi);
  form_.editing = true;
  compute_dirty(form_);
}

void FormWidget::submit(state::KeyResult& result) {
  // No check of submitting here, unlike Save: the row's can_submit condition already keeps this
  // from running during a submit.
  if (form_.editing || !validate_form(form_)) return;
  if (auto effect = submit_effect(form_)) result.effects.push_back(std::move(*effect));
}

void FormWidget::refuse_submit(state::KeyResult& result) const {
  // The running submit is named first, since can_submit fails for either reason.
  const char* why = form_.submitting ? "A submit is running" : "This form has no submit command";
  result.effects.push_back(fx::ShowToast{why, 3, state::ToastLevel::Info});
}

void FormWidget::drop_question() {
  // Esc answers no: the question and its prompt both go, and the selection stays on its button.
  form_.pending_confirm = Confirm::None;
  form_.message.reset();
}

void FormWidget::leave_edit() {
  // A multi-line edit is dropped: the field keeps its value.
  form_.editing = false;
  form_.message.reset();
}

void FormWidget::editor_type(state::KeyResult& result) {
  // Characters go to the pop-up editor, not to the field; the field changes only on Ctrl+S.
  if (tui::TextEditor* editor = open_editor()) editor->type(result.key.code.ch);
}

void FormWidget::fetch_check(size_t index, state::Effects& effects) const {
  // Button rows have no options to fetch.
  if (index >= form_.fields.size()) return;
  const FormField& field = form_.fields[index];
  // should_fetch_options judges freshness by now_, the last tick heard, not by the current time.
  if (should_fetch_options(field, now_)) {
    effects.push_back(fx::LoadOptions{field.name, *field.options_cmd, field.unwrap, false});
  }
}

}  // namespace dyx::forms
