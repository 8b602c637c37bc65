#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "model/menu_item.hpp"
#include "platform/json.hpp"
#include "state/load_msg.hpp"

namespace dyx::state {

namespace msgs {
struct ActivateMenuItem {
  model::MenuItem item;
};
struct ActivateChild {
  Json value;
  std::string key;
};
struct RefreshMenuItem {
  model::MenuItem item;
};
struct RefreshChild {
  Json value;
  std::string key;
};
struct MenuChildrenLoaded {
  LoadResult result;
  std::string key;
  uint64_t requested_at = 0;
};
struct ValueChildrenLoaded {
  LoadResult result;
  std::string key;
  uint64_t requested_at = 0;
};
struct PaneCmdLoaded {
  bool pane_b = false;
  LoadResult result;
};
struct PaneYamlLoaded {
  bool pane_b = false;
  LoadResult result;
};
struct SubmitFinished {
  bool pane_b = true;
  LoadResult result;
};
struct OptionsLoaded {
  LoadResult result;
  std::string key;
};
struct Progress {
  std::optional<std::string> message;
  std::optional<double> percent;
};
struct ProgressDone {
  std::optional<std::string> answer;
  std::optional<std::string> error;
};
}  // namespace msgs

using AppMsg = std::variant<msgs::ActivateMenuItem, msgs::ActivateChild, msgs::RefreshMenuItem, msgs::RefreshChild,
                            msgs::MenuChildrenLoaded, msgs::ValueChildrenLoaded, msgs::PaneCmdLoaded,
                            msgs::PaneYamlLoaded, msgs::SubmitFinished, msgs::OptionsLoaded, msgs::Progress,
                            msgs::ProgressDone>;

}  // namespace dyx::state
