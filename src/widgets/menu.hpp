#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "model/menu_item.hpp"
#include "state/widget.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"
#include "tui/scroll_state.hpp"

namespace dyx::widgets {

// A flat list of menu entries inside a pane. Enter asks for the selected entry to be opened inside the panel.
class MenuWidget : public state::Widget {
 public:
  static std::unique_ptr<MenuWidget> create(std::string title, model::AppConfig config);

  // Lowers the selection into the list and scrolls it into view.
  void render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t tick) override;
  state::KeyResult on_key(const tui::KeyEvent& key) override;
  state::WidgetKeys keys() const override;
  // Moves the selection as the arrow keys do; only Enter opens an entry.
  state::KeyResult wheel(int rows) override;

  const std::string& title() const { return title_; }
  const model::AppConfig& config() const { return config_; }
  size_t selected() const { return list_.selected; }
  size_t offset() const { return list_.offset; }

 private:
  MenuWidget(std::string title, model::AppConfig config);
  static state::KeyTable<MenuWidget> key_table();
  void open(state::KeyResult& result) const;

  std::string title_;
  model::AppConfig config_;
  // Its viewport is the inner height at the last drawing.
  tui::ScrollState list_;
};

}  // namespace dyx::widgets
