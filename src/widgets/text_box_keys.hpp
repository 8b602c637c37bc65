#pragma once
#include "state/key_map.hpp"
#include "state/text_view.hpp"
#include "state/widget.hpp"

namespace dyx::widgets {

// The keys of a scrolled text box (the output view, a viewer, a Markdown document): a row, a page, both ends,
// and "w" (or "W") for the wrap mode.
state::KeyTable<state::TextView> text_box_keys();

// A pane widget showing a scrolled text box, with the text box's keys.
class TextBoxWidget : public state::Widget {
 public:
  state::KeyResult on_key(const tui::KeyEvent& key) override;
  state::WidgetKeys keys() const override;

 protected:
  state::TextView view_;
};

}  // namespace dyx::widgets
