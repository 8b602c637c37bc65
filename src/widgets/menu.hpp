#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "model/menu_item.hpp"
#include "state/widget.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"

namespace dyx::widgets {

// A flat list of menu entries inside a pane. Enter is not its own: the key dispatch turns it into the
// activation of the selected entry.
class MenuWidget : public state::Widget {
 public:
  static std::unique_ptr<MenuWidget> create(std::string title, model::AppConfig config);

  // Lowers the selection into the list and scrolls it into view.
  void render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t tick) override;
  state::Effects on_key(tui::KeyCode key) override;

  const std::string& title() const { return title_; }
  const model::AppConfig& config() const { return config_; }
  size_t selected() const { return selected_; }
  size_t offset() const { return offset_; }

 private:
  MenuWidget(std::string title, model::AppConfig config) : title_(std::move(title)), config_(std::move(config)) {}
  void keep_visible();

  std::string title_;
  model::AppConfig config_;
  size_t selected_ = 0;
  size_t offset_ = 0;
  uint16_t viewport_height_ = 0;
};

}  // namespace dyx::widgets
