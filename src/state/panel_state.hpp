#pragma once
#include <memory>
#include <optional>
#include <string>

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

struct PanelState {
  PaneData a;
  PaneData b;
  // What pane B shows; null while it shows nothing.
  std::unique_ptr<Widget> content;
  // The content holds pane B's place until the load that fills it answers.
  bool content_waits = false;
  model::PanelLayout layout = model::PanelLayout::Horizontal;
  model::PanelRatio ratio = model::PanelRatio::Even;
};

}  // namespace dyx::state
