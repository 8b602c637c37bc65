/*
 * Reads widget specs with tolerant accessors: a member of the wrong type counts as absent, so a
 * bad spec yields nothing instead of an error. resolve_widget_effect turns a spec that points
 * elsewhere, at a command or a pane file, into a load effect, while resolve_widget_for_pane builds
 * the widget itself. Both name types through spec_type_normalized, so matching ignores ASCII case
 * and accepts the two hyphenated aliases.
 */
#include "core/registry.hpp"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "model/app_config_reader.hpp"
#include "platform/ascii.hpp"
#include "platform/files.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/markdown.hpp"
#include "widgets/menu.hpp"
#include "widgets/watchdog.hpp"

namespace dyx::core {
namespace {

namespace fx = state::effects;

// A value of another type than the expected one counts as absent.
std::optional<uint64_t> unsigned_member(const Json& spec, std::string_view key) {
  const Json* value = json_member(spec, key);
  if (!value || !value->is_number_integer()) return std::nullopt;
  // Unsigned values are read directly, so values above the int64 range are kept.
  if (value->is_number_unsigned()) return value->get<uint64_t>();
  const int64_t signed_value = value->get<int64_t>();
  // Example: -5 gives nothing, so the caller's default applies instead of a wrapped huge count.
  if (signed_value < 0) return std::nullopt;
  return static_cast<uint64_t>(signed_value);
}

const Json::array_t* array_member(const Json& spec, std::string_view key) {
  const Json* value = json_member(spec, key);
  // get_ptr gives null for a value that is not an array, so a scalar member counts as absent.
  return value ? value->get_ptr<const Json::array_t*>() : nullptr;
}

std::vector<std::string> commands_of(const Json& spec) {
  std::vector<std::string> commands;
  if (const Json::array_t* list = array_member(spec, "commands")) {
    for (const Json& element : *list) {
      // Non-string elements are skipped; a list of only numbers yields no commands.
      if (const auto* text = element.get_ptr<const std::string*>()) commands.push_back(*text);
    }
  }
  return commands;
}

// Integers within the signed 64-bit range, each kept as its low 32 bits; anything else is skipped.
std::vector<int32_t> exit_codes_of(const Json::array_t& list) {
  std::vector<int32_t> codes;
  for (const Json& element : list) {
    if (element.is_number_unsigned()) {
      const uint64_t value = element.get<uint64_t>();
      // Example: 4294967297 is within int64 and becomes 1 after the cast; 18446744073709551615 is
      // above the int64 maximum and is dropped.
      if (value <= uint64_t(std::numeric_limits<int64_t>::max())) codes.push_back(static_cast<int32_t>(value));
    } else if (element.is_number_integer()) {
      codes.push_back(static_cast<int32_t>(element.get<int64_t>()));
    }
  }
  return codes;
}

widgets::WatchdogConfig watchdog_config_of(const Json& spec) {
  widgets::WatchdogConfig config;
  config.sequential = json_bool(spec, "sequential").value_or(false);
  config.auto_restart = json_bool(spec, "auto_restart").value_or(false);
  // Only non-negative integers are taken here; a string, a float or a negative number falls back
  // to 0 retries and 1000 ms.
  config.max_retries = unsigned_member(spec, "max_retries").value_or(0);
  config.restart_delay_ms = unsigned_member(spec, "restart_delay_ms").value_or(1000);
  config.stop_on_failure = json_bool(spec, "stop_on_failure").value_or(false);
  // Without an array here the config keeps what a default WatchdogConfig holds; an empty or
  // all-invalid array sets an empty list.
  if (const Json::array_t* codes = array_member(spec, "allowed_exit_codes")) {
    config.allowed_exit_codes = exit_codes_of(*codes);
  }
  if (const std::string* panic = json_string(spec, "on_panic_exit_cmd")) config.on_panic_exit_cmd = *panic;
  return config;
}

std::string title_of(const Json& spec, bool pane_b, std::string_view suffix) {
  if (const std::string* title = json_string(spec, "title")) return *title;
  // Example: no title, pane B and suffix " — Menu" give "Pane B — Menu"; an empty suffix gives
  // just "Pane B".
  return std::string(pane_b ? "Pane B" : "Pane A") + std::string(suffix);
}

std::unique_ptr<state::Widget> markdown_for(const Json& spec, std::string title) {
  if (const std::string* path = json_string(spec, "path")) {
    // A path wins over inline text when both are given, and is passed through
    // resolve_config_relative first.
    return widgets::MarkdownWidget::from_path(std::move(title), platform::resolve_config_relative(*path));
  }
  if (const std::string* text = json_string(spec, "text")) return widgets::MarkdownWidget::from_text(std::move(title), *text);
  return nullptr;
}

std::unique_ptr<state::Widget> watchdog_for(const Json& spec) {
  std::vector<std::string> commands = commands_of(spec);
  // Without a usable command no watchdog is created, so nothing starts supervising.
  if (commands.empty()) return nullptr;
  return widgets::WatchdogWidget::create(std::move(commands), watchdog_config_of(spec));
}

std::unique_ptr<state::Widget> menu_for(const Json& spec, std::string title) {
  const Json* config = json_member(spec, "config");
  if (!config) return nullptr;
  auto menu = model::app_config_from_json(*config);
  // A config that app_config_from_json rejects gives no menu, and its error is dropped.
  if (!menu) return nullptr;
  return widgets::MenuWidget::create(std::move(title), std::move(menu).value());
}

}  // namespace

std::optional<std::string> spec_type_normalized(const Json& spec) {
  const std::string* type = json_string(spec, "type");
  if (!type) return std::nullopt;
  std::string lowered = platform::ascii_lower(*type);
  if (lowered == "markdown-viewer") return "markdown";
  if (lowered == "json-viewer") return "json_viewer";
  return lowered;
}

std::optional<state::Effect> resolve_widget_effect(bool pane_b, const Json& spec) {
  const auto type = spec_type_normalized(spec);
  // Only an object spec can yield a load.
  if (!type || !spec.is_object()) return std::nullopt;
  if (*type == "menu") {
    if (const std::string* path = json_string(spec, "spec")) return fx::LoadPaneYaml{*path, pane_b};
  } else if (*type == "json_viewer") {
    // A command wins over a "yaml" path when a viewer spec has both.
    if (const std::string* cmd = json_string(spec, "cmd")) return fx::LoadPaneCmd{*cmd, pane_b};
    if (const std::string* path = json_string(spec, "yaml")) return fx::LoadPaneYaml{*path, pane_b};
  }
  // A menu without "spec", or a spec of any other type, gives no effect.
  return std::nullopt;
}

std::unique_ptr<state::Widget> resolve_widget_for_pane(bool pane_b, const Json& spec) {
  const auto type = spec_type_normalized(spec);
  if (!type) return nullptr;
  // The viewer is built with empty text, whatever cmd or yaml the spec names.
  if (*type == "json_viewer") return widgets::JsonViewerWidget::from_text(title_of(spec, pane_b, ""), "");
  if (*type == "markdown") return markdown_for(spec, title_of(spec, pane_b, " — Markdown"));
  if (*type == "watchdog") return watchdog_for(spec);
  if (*type == "menu") return menu_for(spec, title_of(spec, pane_b, " — Menu"));
  return nullptr;
}

}  // namespace dyx::core
