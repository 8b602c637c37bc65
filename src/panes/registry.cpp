/*
 * Reads widget specs. spec_type_normalized gives the type. widget_load turns specs whose content
 * comes from a command or file into a load effect. widget_plan builds a plan for specs that are
 * complete in themselves. An unknown type, or a spec missing the key its type needs, gives nullopt
 * rather than an error. widget_spec_keys lists, per normalized type, the keys these functions
 * read.
 */
#include "panes/registry.hpp"

#include <utility>
#include <vector>

#include "model/app_config_reader.hpp"
#include "panes/watchdog_settings.hpp"
#include "panes/widget_plans.hpp"
#include "platform/ascii.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/menu.hpp"
#include "panes/pane_titles.hpp"

namespace dyx::panes {
namespace {

namespace fx = state::effects;

// A missing or non-array "commands" gives an empty list, and any element that is not a string is
// skipped.
std::vector<std::string> commands_of(const Json& spec) {
  std::vector<std::string> commands;
  const Json* value = json_member(spec, "commands");
  if (const auto* list = value ? value->get_ptr<const Json::array_t*>() : nullptr) {
    for (const Json& element : *list) {
      if (const auto* text = element.get_ptr<const std::string*>()) commands.push_back(*text);
    }
  }
  return commands;
}

std::string title_of(const Json& spec, bool pane_b, std::string_view suffix) {
  // An explicit title wins, even an empty one. Otherwise the default is used, e.g. pane B with the
  // Markdown suffix gives "Pane B — Markdown".
  if (const std::string* title = json_string(spec, "title")) return *title;
  return default_pane_title(pane_b, suffix);
}

Plan widget_only(std::unique_ptr<state::Widget> widget) {
  Plan plan;
  plan.widget = std::move(widget);
  return plan;
}

std::optional<Plan> markdown_for(const Json& spec, bool pane_b) {
  std::string title = title_of(spec, pane_b, kMarkdownTitleTail);
  // "path" takes precedence over "text" when both are present; neither makes the spec unusable.
  if (const std::string* path = json_string(spec, "path")) return markdown_file_plan(std::move(title), *path, pane_b);
  if (const std::string* text = json_string(spec, "text")) return markdown_text_plan(std::move(title), *text, pane_b);
  return std::nullopt;
}

std::optional<Plan> watchdog_for(const Json& spec, state::Supervisions& supervisions) {
  std::vector<std::string> commands = commands_of(spec);
  // An empty command list makes the spec unusable, so nothing is supervised.
  if (commands.empty()) return std::nullopt;
  return watchdog_plan(std::move(commands), watchdog_config(spec), supervisions);
}

std::optional<Plan> menu_for(const Json& spec, bool pane_b) {
  const Json* config = json_member(spec, "config");
  // A missing config and one that does not parse as an app configuration both give nothing; a
  // "spec" file is widget_load's concern.
  if (!config) return std::nullopt;
  auto menu = model::app_config_from_json(*config);
  if (!menu) return std::nullopt;
  return widget_only(
      widgets::MenuWidget::create(title_of(spec, pane_b, kMenuTitleTail), std::move(menu).value()));
}

}  // namespace

// E.g. "Markdown-Viewer" becomes "markdown"; nullopt when json_string finds no type.
std::optional<std::string> spec_type_normalized(const Json& spec) {
  const std::string* type = json_string(spec, "type");
  if (!type) return std::nullopt;
  std::string lowered = platform::ascii_lower(*type);
  if (lowered == "markdown-viewer") return "markdown";
  if (lowered == "json-viewer") return "json_viewer";
  return lowered;
}

std::optional<state::Effect> widget_load(bool pane_b, const Json& spec) {
  const auto type = spec_type_normalized(spec);
  if (!type || !spec.is_object()) return std::nullopt;
  if (*type == "menu") {
    // A menu with only an inline config gives no load here; widget_plan builds it.
    if (const std::string* path = json_string(spec, "spec")) return fx::LoadPaneYaml{*path, pane_b};
  } else if (*type == "json_viewer") {
    // For a viewer, "cmd" beats "yaml" when both are given.
    if (const std::string* cmd = json_string(spec, "cmd")) return fx::LoadPaneCmd{*cmd, pane_b};
    if (const std::string* path = json_string(spec, "yaml")) return fx::LoadPaneYaml{*path, pane_b};
  }
  return std::nullopt;
}

std::optional<Plan> widget_plan(bool pane_b, const Json& spec, state::Supervisions& supervisions) {
  const auto type = spec_type_normalized(spec);
  if (!type) return std::nullopt;
  // A json_viewer spec always gives an empty viewer titled with no suffix, e.g. "Pane B"; its cmd
  // or yaml is left to widget_load.
  if (*type == "json_viewer") return widget_only(widgets::JsonViewerWidget::from_text(title_of(spec, pane_b, ""), ""));
  if (*type == "markdown") return markdown_for(spec, pane_b);
  if (*type == "watchdog") return watchdog_for(spec, supervisions);
  if (*type == "menu") return menu_for(spec, pane_b);
  return std::nullopt;
}

std::span<const std::string_view> widget_spec_keys(std::string_view type) {
  static constexpr std::string_view kViewer[] = {"type", "title", "cmd", "yaml"};
  static constexpr std::string_view kMarkdown[] = {"type", "title", "path", "text"};
  static constexpr std::string_view kMenu[] = {"type", "title", "config", "spec"};
  // Built once on the first call from the fixed keys plus every watchdog setting key; the static
  // vector outlives every span returned.
  static const std::vector<std::string_view> watchdog = [] {
    std::vector<std::string_view> keys{"type", "title", "commands"};
    const auto settings = watchdog_setting_keys();
    keys.insert(keys.end(), settings.begin(), settings.end());
    return keys;
  }();
  if (type == "json_viewer") return kViewer;
  if (type == "markdown") return kMarkdown;
  if (type == "menu") return kMenu;
  if (type == "watchdog") return watchdog;
  // Any other type, "panel" included, gets an empty span.
  return {};
}

}  // namespace dyx::panes
