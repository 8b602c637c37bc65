#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/line_text.hpp"
#include "state/key_map.hpp"
#include "state/text_view.hpp"
#include "state/widget.hpp"

namespace dyx::widgets {

// A scrolled text box as its keys see it: its view, and the text its search runs over (asked for only when a
// search runs: a document may build it on demand).
struct TextBox {
  state::TextView& view;
  std::function<const platform::LineText&()> text;
  // The pane viewers take "W" for "w"; the output view compares characters exactly.
  bool capital_w_wraps = true;
};

// The keys of a scrolled text box (the output view, a viewer, a Markdown document): a row, a page, both ends,
// "w" (in a pane also "W") for the wrap mode, and "/", "n", "N" for its search, whose prompt takes every key while
// open.
state::KeyTable<TextBox> text_box_keys();

// The toast telling where a search stands ("match k of n", "no match"), once a query was searched.
void toast_search_status(const tui::ViewSearch& search, state::KeyResult& result);

// A pane widget showing a scrolled text box, with the text box's keys.
class TextBoxWidget : public state::Widget {
 public:
  state::KeyResult on_key(const tui::KeyEvent& key) override;
  state::WidgetKeys keys() const override;
  bool captures_text() const override { return view_.search.prompting(); }
  const state::TextView* text_view() const override { return &view_; }
  // Into the search prompt while it is open.
  state::KeyResult paste(std::string_view text) override;
  state::KeyResult wheel(int rows) override;

 protected:
  // The lines the search runs over, as the box shows them.
  virtual const platform::LineText& searched_text() const = 0;

  state::TextView view_;
};

}  // namespace dyx::widgets
