/*
 * Tests the registry functions that turn a JSON widget spec into a normalized type name, a load
 * effect for a pane, or a built widget. The local describe and built functions reduce each result
 * to one string, so each table of cases compares one line per spec. config_of builds a watchdog
 * with one fixed command and returns its config, which is used to check how each setting's JSON
 * type is accepted or ignored. One test sets DYX_TUI_CONFIG_DIR to a temporary directory to show
 * where markdown paths are looked up.
 */
#include "core/registry.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"
#include "support/widget_cast.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/markdown.hpp"
#include "widgets/menu.hpp"
#include "widgets/watchdog.hpp"

namespace dyx::core {
namespace {

Json spec(const char* text) { return Json::parse(text); }

TEST(Registry, TypeNormalized) {
  // Folding lowercases ASCII letters and turns "-" into "_", and "markdown-viewer" maps to
  // "markdown". A non-string type or a spec that is not an object gives nullopt.
  EXPECT_EQ(spec_type_normalized(spec(R"({"type": "JSON-Viewer"})")), "json_viewer");
  EXPECT_EQ(spec_type_normalized(spec(R"({"type": "Markdown-VIEWER"})")), "markdown");
  EXPECT_EQ(spec_type_normalized(spec(R"({"type": "WatchDog"})")), "watchdog");
  EXPECT_EQ(spec_type_normalized(spec(R"({"type": "Ünknown"})")), "Ünknown") << "only ASCII letters fold";
  EXPECT_EQ(spec_type_normalized(spec(R"({"type": 3})")), std::nullopt);
  EXPECT_EQ(spec_type_normalized(spec(R"(["type"])")), std::nullopt);
}

std::string describe(const std::optional<state::Effect>& effect) {
  // "none" for no effect; otherwise "cmd" or "yaml", the pane letter and the command or path.
  if (!effect) return "none";
  if (auto* cmd = std::get_if<state::effects::LoadPaneCmd>(&*effect)) {
    return std::string("cmd ") + (cmd->pane_b ? "B " : "A ") + cmd->command;
  }
  if (auto* yaml = std::get_if<state::effects::LoadPaneYaml>(&*effect)) {
    return std::string("yaml ") + (yaml->pane_b ? "B " : "A ") + yaml->path;
  }
  return "other";
}

TEST(Registry, SpecsThatBecomeLoads) {
  struct Case {
    const char* spec;
    bool pane_b;
    std::string effect;
  };
  // A string cmd wins over yaml, and a non-string cmd falls back to yaml. A menu's "spec" file
  // becomes a yaml load. Specs to be built in place, such as a menu with inline config or
  // markdown, panel, an empty type or a non-object, give no effect.
  const Case cases[] = {
      {R"({"type": "JSON-VIEWER", "cmd": "app info"})", true, "cmd B app info"},
      {R"({"type": "json_viewer", "cmd": "app info", "yaml": "x.yaml"})", false, "cmd A app info"},
      {R"({"type": "json_viewer", "cmd": 1, "yaml": "x.yaml"})", true, "yaml B x.yaml"},
      {R"({"type": "json_viewer"})", true, "none"},
      {R"({"type": "menu", "spec": "menu.yaml"})", false, "yaml A menu.yaml"},
      {R"({"type": "menu", "config": {"menu": []}})", true, "none"},
      {R"({"type": "markdown", "path": "a.md"})", true, "none"},
      {R"({"type": "panel", "cmd": "app info"})", true, "none"},
      {R"({"type": "", "cmd": "app info"})", true, "none"},
      {R"("json_viewer")", true, "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(resolve_widget_effect(c.pane_b, spec(c.spec))), c.effect) << c.spec;
}

// "<kind> <title>" of the widget built for the spec, or "none".
std::string built(bool pane_b, const Json& value) {
  auto widget = resolve_widget_for_pane(pane_b, value);
  if (!widget) return "none";
  if (auto* viewer = state::widget_as<widgets::JsonViewerWidget>(widget.get())) {
    // The viewer's text is appended only when it is not empty, so an empty viewer reads as just
    // "viewer <title>".
    return "viewer " + viewer->title() + (viewer->text().empty() ? "" : ": " + viewer->text());
  }
  if (auto* markdown = state::widget_as<widgets::MarkdownWidget>(widget.get())) return "markdown " + markdown->title();
  if (auto* menu = state::widget_as<widgets::MenuWidget>(widget.get())) {
    return "menu " + menu->title() + " (" + std::to_string(menu->config().menu.size()) + ")";
  }
  if (auto* watchdog = state::widget_as<widgets::WatchdogWidget>(widget.get())) {
    std::string out = "watchdog";
    for (const auto& log : watchdog->logs()) out += " [" + log.cmd + "]";
    return out;
  }
  return "other";
}

TEST(Registry, SpecsThatBecomeWidgets) {
  struct Case {
    const char* spec;
    bool pane_b;
    std::string widget;
  };
  // A non-string title falls back to "Pane A" or "Pane B". Markdown needs text or a string path. A
  // menu needs a config holding a menu list. A watchdog keeps only string commands and is not
  // built when none remain. A panel is not built here.
  const Case cases[] = {
      {R"({"type": "json_viewer"})", false, "viewer Pane A"},
      {R"({"type": "Json-Viewer", "title": 5})", true, "viewer Pane B"},
      {R"({"type": "json_viewer", "title": "Mine"})", true, "viewer Mine"},
      {R"({"type": "MARKDOWN", "text": "# hi"})", false, "markdown Pane A — Markdown"},
      {R"({"type": "markdown-viewer", "text": "x", "title": "Doc"})", true, "markdown Doc"},
      {R"({"type": "markdown", "path": 1})", true, "none"},
      {R"({"type": "markdown"})", true, "none"},
      {R"({"type": "menu", "config": {"menu": [{"id": "a", "title": "A"}]}})", true, "menu Pane B — Menu (1)"},
      {R"({"type": "menu", "title": "Pick", "config": {"menu": []}})", false, "menu Pick (0)"},
      {R"({"type": "menu", "config": {"header": "no menu"}})", true, "none"},
      {R"({"type": "menu"})", true, "none"},
      {R"({"type": "watchdog", "commands": ["true", 3, "false"]})", true, "watchdog [true] [false]"},
      {R"({"type": "watchdog", "commands": []})", true, "none"},
      {R"({"type": "watchdog", "commands": [1, 2]})", true, "none"},
      {R"({"type": "watchdog"})", true, "none"},
      {R"({"type": "panel"})", true, "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(built(c.pane_b, spec(c.spec)), c.widget) << c.spec;
}

TEST(Registry, MarkdownPathIsConfigurationRelative) {
  testing::TempDir dir;
  // The path in the spec is relative, so the markdown widget builds only if the file is looked up
  // under the directory named by DYX_TUI_CONFIG_DIR.
  dir.write("doc.md", "text");
  testing::ScopedEnv env;
  env.set("DYX_TUI_CONFIG_DIR", dir.str());
  EXPECT_EQ(built(true, spec(R"({"type": "markdown", "path": "doc.md"})")), "markdown Pane B — Markdown");
}

widgets::WatchdogConfig config_of(const char* keys) {
  Json value = spec(keys);
  // Forcing the type and one valid command makes every call build a watchdog, so only the keys
  // under test vary.
  value["type"] = "watchdog";
  value["commands"] = Json::array({"true"});
  auto widget = resolve_widget_for_pane(true, value);
  return state::widget_as<widgets::WatchdogWidget>(widget.get())->config();
}

TEST(Registry, WatchdogSettingsAreStrictlyTyped) {
  const auto defaults = config_of("{}");
  EXPECT_FALSE(defaults.sequential);
  EXPECT_FALSE(defaults.auto_restart);
  EXPECT_FALSE(defaults.stop_on_failure);
  EXPECT_EQ(defaults.max_retries, 0u);
  // Omitted keys give a restart delay of 1000 ms and allowed exit codes of just {0}.
  EXPECT_EQ(defaults.restart_delay_ms, 1000u);
  EXPECT_EQ(defaults.allowed_exit_codes, std::vector<int32_t>{0});
  EXPECT_EQ(defaults.on_panic_exit_cmd, std::nullopt);

  const auto set = config_of(R"({"sequential": true, "auto_restart": true, "stop_on_failure": true,
      "max_retries": 3, "restart_delay_ms": 0, "on_panic_exit_cmd": "app panic",
      "allowed_exit_codes": [0, 2, -1, 4294967298, 9223372036854775807, 9223372036854775808, 1.5, "3"]})");
  EXPECT_TRUE(set.sequential && set.auto_restart && set.stop_on_failure);
  EXPECT_EQ(set.max_retries, 3u);
  EXPECT_EQ(set.restart_delay_ms, 0u);
  EXPECT_EQ(set.on_panic_exit_cmd, "app panic");
  // Integers keep their low 32 bits: 4294967298 is 2^32 + 2, so it becomes 2, and 2^63 − 1 has all
  // low 32 bits set, so it becomes -1. 9223372036854775808, 1.5 and "3" are dropped.
  EXPECT_EQ(set.allowed_exit_codes, (std::vector<int32_t>{0, 2, -1, 2, -1}));

  const auto wrong = config_of(R"({"sequential": "yes", "max_retries": -1, "restart_delay_ms": 2.5,
      "allowed_exit_codes": ["0"], "on_panic_exit_cmd": 1})");
  // Values of the wrong type fall back to their defaults: a string flag, a negative retry count, a
  // fractional delay and a numeric command.
  EXPECT_FALSE(wrong.sequential);
  EXPECT_EQ(wrong.max_retries, 0u);
  EXPECT_EQ(wrong.restart_delay_ms, 1000u);
  EXPECT_TRUE(wrong.allowed_exit_codes.empty()) << "a list of strings leaves no code, not the default";
  EXPECT_EQ(wrong.on_panic_exit_cmd, std::nullopt);
  // A bare number rather than a list keeps the default {0}, unlike a list of strings, which leaves
  // an empty list.
  EXPECT_EQ(config_of(R"({"allowed_exit_codes": 0})").allowed_exit_codes, std::vector<int32_t>{0});
}

}  // namespace
}  // namespace dyx::core
