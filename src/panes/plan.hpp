#pragma once
// What a pane is to become, worked out without any input or output: every file, command and thread it needs is
// an effect that runs after the plan is placed.
#include <memory>
#include <optional>
#include <string>

#include "state/effect.hpp"
#include "state/widget.hpp"

namespace dyx::panes {

struct Plan {
  // Pane B's content from now on: the widget itself, or a placeholder while the load that fills it runs. Null:
  // the content stays.
  std::unique_ptr<state::Widget> widget;
  // Shown as pane B's error instead, the content staying.
  std::optional<std::string> error;
  // The loads that fill the widget and the work that brings it to life. A plan for pane A, whose widget is
  // never shown, keeps only what must run all the same: commands and a watchdog's supervision.
  state::Effects effects;
  // A nested panel from a document takes the keyboard.
  bool takes_focus = false;
  // The widget only holds pane B's place until the load that fills it answers: a failed load replaces it.
  bool waits = false;
};

}  // namespace dyx::panes
