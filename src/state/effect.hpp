#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/menu_item.hpp"
#include "platform/json.hpp"

namespace dyx::state {

namespace effects {
struct LoadForMenu {
  model::MenuItem item;
  std::string key;
};
struct LoadForValue {
  std::string key;
  Json value;
};
struct RunStreaming {
  std::string command;
  std::string title;
};
struct LoadPaneCmd {
  std::string command;
  bool pane_b = false;
};
struct LoadPaneYaml {
  std::string path;
  bool pane_b = false;
};
struct SubmitForm {
  std::string cmdline;
  bool to_submit = true;
  // The line as texts show it: placeholders unexpanded, passwords masked.
  std::string shown;
};
struct ClearPane {
  bool pane_b = false;
};
struct LoadOptions {
  std::string field;
  std::string command;
  std::optional<std::string> unwrap;
  bool refresh = false;
};
struct ShowToast {
  std::string text;
  uint64_t seconds = 0;
  uint8_t level = 0;
};
}  // namespace effects

using Effect = std::variant<effects::LoadForMenu, effects::LoadForValue, effects::RunStreaming, effects::LoadPaneCmd,
                            effects::LoadPaneYaml, effects::SubmitForm, effects::ClearPane, effects::LoadOptions,
                            effects::ShowToast>;
using Effects = std::vector<Effect>;

}  // namespace dyx::state
