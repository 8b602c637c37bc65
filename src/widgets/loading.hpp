#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "state/widget.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"

namespace dyx::widgets {

// The text a pane shows while the load that will fill it runs.
inline constexpr const char* kLoadingText = "Loading…";

// Holds pane B's place while its content loads: a titled box with the spinner and "Loading…". Keys do nothing.
class LoadingWidget : public state::Widget {
 public:
  static std::unique_ptr<LoadingWidget> titled(std::string title);

  void render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t tick) override;
  state::Effects on_key(tui::KeyCode) override { return {}; }

  const std::string& title() const { return title_; }

 private:
  explicit LoadingWidget(std::string title) : title_(std::move(title)) {}

  std::string title_;
};

}  // namespace dyx::widgets
