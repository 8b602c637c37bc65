#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dyx::model {

// One configured menu entry; fields in declaration order, which is also the positional JSON form up to `modal`.
struct MenuItem {
  std::string id;
  std::string title;
  std::optional<std::string> command;
  std::optional<std::string> widget;
  std::optional<std::string> pane_b_title;
  std::optional<std::string> path;
  std::optional<std::vector<std::string>> commands;
  std::optional<bool> sequential;
  std::optional<bool> auto_restart;
  std::optional<uint32_t> max_retries;
  std::optional<uint32_t> restart_delay_ms;
  std::optional<bool> stop_on_failure;
  std::optional<std::vector<int32_t>> allowed_exit_codes;
  std::optional<std::string> on_panic_exit_cmd;
  std::optional<std::string> unwrap;
  std::optional<std::string> initial_text;
  std::optional<bool> auto_expand;
  std::optional<bool> expand_on_enter;
  std::optional<std::string> panel_layout;
  std::optional<std::string> panel_size;
  std::optional<std::string> pane_a_cmd;
  std::optional<std::string> pane_b_cmd;
  std::optional<std::string> pane_a_yaml;
  std::optional<std::string> pane_b_yaml;
  std::optional<bool> modal;
  // A watchdog's "stderr": "show" interleaves its commands' standard error with their output.
  std::optional<std::string> stderr_lines;

  bool widget_is(std::string_view name) const { return widget && *widget == name; }
  friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

struct AppConfig {
  std::optional<std::string> header;
  std::optional<std::string> logo;
  std::vector<MenuItem> menu;

  // Used when no configuration could be read.
  static AppConfig fallback() { return AppConfig{std::string("DYX TUI"), std::nullopt, {}}; }
  friend bool operator==(const AppConfig&, const AppConfig&) = default;
};

}  // namespace dyx::model
