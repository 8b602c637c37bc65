#pragma once
// Messages that update hands to the panel's content widget.
#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/text_list.hpp"

namespace dyx::state {

namespace widget_msgs {
// The choices of a form's field arrived.
struct FieldOptions {
  std::string field;
  platform::TextList labels;
  platform::TextList values;
  // When moving onto the field asks for them again; never when absent.
  std::optional<std::chrono::steady_clock::time_point> fresh_until;
};
// The choices of a form's field could not be had.
struct FieldOptionsFailed {
  std::string field;
  std::string error;
};
struct SubmitStarted {};
struct SubmitEnded {};
struct FieldError {
  std::string field;
  std::string message;
};
// The submit was refused: errors for named fields, and the form's message when none of them lands.
struct SubmitRefused {
  std::vector<FieldError> errors;
  std::string message;
};
// The answer for one of the widget's own two panes.
struct SubpaneLoaded {
  bool pane_b = false;
  std::string text;
  bool failed = false;
};
// A turn of the program's clock: the time a widget measures ages by.
struct Tick {
  std::chrono::steady_clock::time_point now;
};
// An answer for the pane the widget fills; a widget that keeps its place there takes it and drops it.
struct PaneAnswer {};
}  // namespace widget_msgs

using WidgetMsg = std::variant<widget_msgs::FieldOptions, widget_msgs::FieldOptionsFailed, widget_msgs::SubmitStarted,
                               widget_msgs::SubmitEnded, widget_msgs::SubmitRefused, widget_msgs::SubpaneLoaded,
                               widget_msgs::PaneAnswer, widget_msgs::Tick>;

}  // namespace dyx::state
