#pragma once
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "model/menu_item.hpp"
#include "model/panel_settings.hpp"
#include "state/widget.hpp"

namespace dyx::state {

struct PaneData {
  std::optional<std::string> text;
  std::optional<std::string> error;
  // A load for the pane runs; its answer sets the text or the error.
  bool loading = false;

  // Setting one of the two clears the other, and ends the loading.
  void set_text(std::string value) {
    text = std::move(value);
    error.reset();
    loading = false;
  }
  void set_error(std::string value) {
    error = std::move(value);
    text.reset();
    loading = false;
  }
};

struct PanelState;

struct EmptyContent {};
using PaneContent =
    std::variant<EmptyContent, model::AppConfig, std::unique_ptr<PanelState>, std::unique_ptr<Widget>>;

struct PanelState {
  PaneData a;
  PaneData b;
  PaneContent content;
  model::PanelLayout layout = model::PanelLayout::Horizontal;
  model::PanelRatio ratio = model::PanelRatio::Even;
};

// The content widget, when the content is one.
inline Widget* content_widget(PaneContent& content) {
  auto* w = std::get_if<std::unique_ptr<Widget>>(&content);
  return w ? w->get() : nullptr;
}
inline const Widget* content_widget(const PaneContent& content) {
  auto* w = std::get_if<std::unique_ptr<Widget>>(&content);
  return w ? w->get() : nullptr;
}

}  // namespace dyx::state
