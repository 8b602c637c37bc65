#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "state/effect.hpp"
#include "state/widget.hpp"
#include "tui/frame.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"
#include "tui/text_editor.hpp"
#include "widgets/form_model.hpp"

namespace dyx::widgets {

// The pane widget of a form: moves between fields and buttons, edits values, opens choice lists and a pop-up
// editor for multi-line fields, asks for option lists, and turns Save, Reset and Cancel into effects.
class FormWidget : public state::Widget {
 public:
  // Takes the snapshot and makes one editor per multi-line field.
  explicit FormWidget(FormState form);

  void render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t tick) override;
  state::Effects on_key(tui::KeyCode key) override;

  // Ctrl+S: ends a multi-line edit, keeping the editor's text. False when no such edit is open.
  bool commit_textarea();

  FormState& form() { return form_; }
  const FormState& form() const { return form_; }
  const tui::TextEditor* editor(const std::string& name) const;

 private:
  void enter(state::Effects& effects);
  void enter_on_field(FormField& field);
  void arrow(bool up, state::Effects& effects);
  void sideways(bool left);
  void backspace();
  void character(char32_t c, state::Effects& effects);
  // "r": the options of the current field; on a changed form, those of every field instead of a reload.
  void refresh(state::Effects& effects) const;
  // Asks for the options of the field at `index` when it has none or they are stale.
  void fetch_check(size_t index, state::Effects& effects) const;
  // An editor holding the field's text.
  static tui::TextEditor fresh_editor(const FormField& field);
  // The editor of the multi-line field being edited, if any.
  tui::TextEditor* open_editor();

  FormState form_;
  std::map<std::string, tui::TextEditor> editors_;
  // The first line of the form in view: a form taller than its pane scrolls.
  size_t first_line_ = 0;
};

}  // namespace dyx::widgets
