/*
 * Tests how JSON pane specs become work for pane A or pane B. spec_type_normalized folds the type
 * name, widget_load picks a command load or a YAML load, and widget_plan builds a widget together
 * with the effects it needs at start. widget_plan also reuses running supervisions through a
 * shared Supervisions table. describe and built turn effects and plans into short strings, so each
 * case is a single line of expected text.
 */
#include "panes/registry.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/describe_widget.hpp"

namespace dyx::panes {
namespace {

Json spec(const char* text) { return Json::parse(text); }

TEST(Registry, TypeNormalized) {
  // Case is folded for ASCII letters, hyphens become underscores, and markdown-viewer is treated
  // as markdown.
  EXPECT_EQ(spec_type_normalized(spec(R"({"type": "JSON-Viewer"})")), "json_viewer");
  EXPECT_EQ(spec_type_normalized(spec(R"({"type": "Markdown-VIEWER"})")), "markdown");
  EXPECT_EQ(spec_type_normalized(spec(R"({"type": "WatchDog"})")), "watchdog");
  EXPECT_EQ(spec_type_normalized(spec(R"({"type": "Ünknown"})")), "Ünknown") << "only ASCII letters fold";
  // A type that is not a string, or a spec that is not an object, gives no type at all.
  EXPECT_EQ(spec_type_normalized(spec(R"({"type": 3})")), std::nullopt);
  EXPECT_EQ(spec_type_normalized(spec(R"(["type"])")), std::nullopt);
}

std::string describe(const std::optional<state::Effect>& effect) {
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
  // A json_viewer takes a string cmd in preference to yaml and falls back to yaml when cmd is not
  // a string. A menu loads only from spec. Markdown, panel, an empty type and a non-object spec
  // give no load.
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
  for (const Case& c : cases) EXPECT_EQ(describe(widget_load(c.pane_b, spec(c.spec))), c.effect) << c.spec;
}

std::string describe_effect(const state::Effect& effect) {
  if (auto* read = std::get_if<state::effects::ReadMarkdown>(&effect)) return "read " + read->path;
  if (auto* work = std::get_if<state::effects::StartWorker>(&effect)) return "start " + work->what;
  if (std::holds_alternative<state::effects::Supervise>(effect)) return "start supervision";
  return "other";
}

// "<kind> <title>" of the widget planned for the spec, then its effects; "none" without a plan, "empty" for a
// plan without a widget.
std::string built(bool pane_b, const Json& value) {
  state::Supervisions supervisions;
  auto plan = widget_plan(pane_b, value, supervisions);
  if (!plan) return "none";
  // The widget's kind and title come from the shared test helper; the effects follow in plan
  // order.
  std::string out = testing::describe(plan->widget.get());
  for (const state::Effect& effect : plan->effects) out += " + " + describe_effect(effect);
  return out;
}

TEST(Registry, SpecsThatBecomeWidgets) {
  struct Case {
    const char* spec;
    bool pane_b;
    std::string widget;
  };
  // With no string title, a widget is titled after its pane, plus a kind suffix for markdown and
  // menu. Markdown needs text or a string path, and a path gives a loading widget. A menu needs
  // config.menu and shows its length. A watchdog keeps only string commands and needs at least
  // one.
  const Case cases[] = {
      {R"({"type": "json_viewer"})", false, "viewer Pane A: "},
      {R"({"type": "Json-Viewer", "title": 5})", true, "viewer Pane B: "},
      {R"({"type": "json_viewer", "title": "Mine"})", true, "viewer Mine: "},
      {R"({"type": "MARKDOWN", "text": "# hi"})", false, "markdown Pane A — Markdown"},
      {R"({"type": "markdown-viewer", "text": "x", "title": "Doc"})", true, "markdown Doc"},
      {R"({"type": "markdown", "path": 1})", true, "none"},
      {R"({"type": "markdown"})", true, "none"},
      {R"({"type": "menu", "config": {"menu": [{"id": "a", "title": "A"}]}})", true, "menu Pane B — Menu (1)"},
      {R"({"type": "menu", "title": "Pick", "config": {"menu": []}})", false, "menu Pick (0)"},
      {R"({"type": "menu", "config": {"header": "no menu"}})", true, "none"},
      {R"({"type": "menu"})", true, "none"},
      {R"({"type": "watchdog", "commands": ["true", 3, "false"]})", true,
       "watchdog [true] [false] + start supervision"},
      {R"({"type": "watchdog", "commands": ["true"]})", false, "watchdog [true] + start supervision"},
      {R"({"type": "markdown", "text": "```\n1\n```"})", true, "markdown Pane B — Markdown + start highlight"},
      {R"({"type": "markdown", "text": "```\n1\n```"})", false, "markdown Pane A — Markdown"},
      {R"({"type": "markdown", "path": "doc.md"})", true, "loading Pane B — Markdown + read doc.md"},
      {R"({"type": "markdown", "path": "doc.md"})", false, "loading Pane A — Markdown"},
      {R"({"type": "watchdog", "commands": []})", true, "none"},
      {R"({"type": "watchdog", "commands": [1, 2]})", true, "none"},
      {R"({"type": "watchdog"})", true, "none"},
      {R"({"type": "panel"})", true, "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(built(c.pane_b, spec(c.spec)), c.widget) << c.spec;
}

// A watchdog spec naming the commands and settings of a supervision that runs shows that one and starts
// nothing, for either pane; other settings, or a supervision that has ended, start anew.
TEST(Registry, WatchdogsRunOnceWhileTheyRun) {
  state::Supervisions supervisions;
  const Json watchdog = spec(R"({"type": "watchdog", "commands": ["true", "sleep 0"], "max_retries": 2})");
  // The plan is dereferenced, so every spec passed here must produce one.
  const auto planned = [&](bool pane_b, const Json& value) {
    return std::move(*widget_plan(pane_b, value, supervisions));
  };
  // Casts the planned widget to a WatchdogWidget and returns the supervision it displays, so
  // sharing can be checked by pointer.
  const auto shown = [](const Plan& plan) {
    return state::widget_as<widgets::WatchdogWidget>(plan.widget.get())->supervision();
  };
  Plan first = planned(true, watchdog);
  ASSERT_EQ(first.effects.size(), 1u);
  // The same spec while the first supervision runs yields no new effect, the same supervision and
  // the same log lines.
  Plan again = planned(true, watchdog);
  EXPECT_TRUE(again.effects.empty());
  EXPECT_EQ(shown(again), shown(first));
  EXPECT_EQ(shown(again)->logs()[0].lines, shown(first)->logs()[0].lines);
  EXPECT_TRUE(planned(false, watchdog).effects.empty()) << "pane A";

  Json other = watchdog;
  other["max_retries"] = 3;
  // Changing only max_retries gives a different supervision and a fresh Supervise effect.
  Plan differently = planned(true, other);
  EXPECT_EQ(differently.effects.size(), 1u);
  EXPECT_NE(shown(differently), shown(first));

  EXPECT_EQ(std::get<state::effects::Supervise>(first.effects[0]).supervision, shown(first));
  // Stopping both commands, indices 0 and 1, ends the supervision, so the next identical spec
  // starts a new one.
  for (size_t i = 0; i < 2; ++i) shown(first)->stop(i);
  ASSERT_FALSE(shown(first)->running());
  Plan anew = planned(true, watchdog);
  EXPECT_EQ(anew.effects.size(), 1u);
  EXPECT_NE(shown(anew), shown(first));
}

}  // namespace
}  // namespace dyx::panes
