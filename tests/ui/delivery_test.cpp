#include "ui/delivery.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/update.hpp"
#include "platform/json.hpp"
#include "services/streaming.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"
#include "support/timeless.hpp"
#include "support/widget_cast.hpp"
#include "ui/effect_runner.hpp"
#include "ui/startup.hpp"
#include "panes/new_panel.hpp"
#include "widgets/panel.hpp"

namespace dyx::ui {
namespace {

using namespace std::chrono_literals;

// The slower command is started first: its answer arrives last, after the newer command's answer. Started
// directly, not through the effect runner, which would end the older one.
TEST(Delivery, AnOlderCommandsAnswerNeverReplacesANewerOnesButItsProgressShows) {
  state::AppState app = build_initial_state(model::AppConfig::fallback());
  Runtime runtime = Runtime::open();
  const std::string slow =
      R"(sh -c 'echo "{\"type\":\"progress\",\"data\":{\"message\":\"slow step\"}}"; sleep 0.5; echo "{\"from\":\"slow\"}"')";
  app.streams_started = 2;
  services::spawn_streaming_cmd(slow, 1, *runtime.progress_tx);
  services::spawn_streaming_cmd(R"(echo '{"from":"fast"}')", 2, *runtime.progress_tx);

  int finals = 0;
  bool slow_step_shown = false;
  const auto give_up = std::chrono::steady_clock::now() + 20s;
  while (finals < 2 && std::chrono::steady_clock::now() < give_up) {
    // Looked at before each event too: a later event of the same drain may change the status again.
    deliver_progress_events(app, runtime, [&](const state::ProgressEvent& event) {
      finals += event.done ? 1 : 0;
      slow_step_shown = slow_step_shown || app.status == "slow step";
    });
    slow_step_shown = slow_step_shown || app.status == "slow step";
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_EQ(finals, 2);
  EXPECT_TRUE(slow_step_shown);
  ASSERT_TRUE(app.output_text);
  EXPECT_EQ(app.output_text->str(), pretty_json(Json{{"from", "fast"}}));
}

// Of the progress waiting in one turn only the latest reaches the status line, in its place among the answers.
TEST(Delivery, OnlyTheLatestProgressOfATurnIsShown) {
  const auto progress = [](std::string message) {
    state::ProgressEvent event;
    event.message = std::move(message);
    event.percent = 1;
    event.stream = 1;
    return event;
  };
  state::ProgressEvent answer;
  answer.done = true;
  answer.answer = "{\n  \"n\": 1\n}";
  answer.stream = 1;
  struct Case {
    const char* name;
    std::vector<state::ProgressEvent> events;
    std::optional<std::string> status;
  };
  const Case cases[] = {
      {"many progress lines", {progress("1"), progress("2"), progress("3")}, "3"},
      {"progress after the answer", {progress("1"), answer, progress("2")}, "2"},
      {"answer after the progress", {progress("1"), progress("2"), answer}, std::nullopt},
  };
  for (const Case& c : cases) {
    state::AppState app = build_initial_state(model::AppConfig::fallback());
    Runtime runtime = Runtime::open();
    app.streams_started = 1;
    for (const state::ProgressEvent& event : c.events) runtime.progress_tx->send(event);
    size_t observed = 0;
    deliver_progress_events(app, runtime, [&](const state::ProgressEvent&) { ++observed; });
    EXPECT_EQ(observed, c.events.size()) << c.name;
    EXPECT_EQ(app.status, c.status) << c.name;
  }
}

// The turns of the loop, without drawing, until `done` holds; false after 20 s.
bool turn_until(state::AppState& app, Runtime& runtime, const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + 20s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    deliver_load_results(app, runtime, true);
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

const widgets::PanelWidget* nested(const state::AppState& app) {
  return state::widget_as<widgets::PanelWidget>(app.pane_widget());
}

// "error …", the text, or "loading".
std::string shown(const state::PaneData& pane) {
  if (pane.error) return "error " + testing::timeless(*pane.error);
  return pane.text ? *pane.text : pane.loading ? "loading" : "-";
}

// A panel document's sub-panes fill from their workers, however their sources end: one rule for paths (the
// configuration's), one for failures (the sub-pane's error).
TEST(Delivery, SubPanesOfAPanelDocumentFillFromTheirWorkers) {
  testing::TempDir dir;
  const std::string good = dir.write("good.yaml", "- 1\n");
  const std::string bad = dir.write("bad.yaml", "a: [\n");
  testing::ScopedEnv env;
  env.set("DYX_TUI_CONFIG_DIR", dir.str());
  struct Case {
    const char* name;
    Json spec;
    std::string shown;
  };
  const Case cases[] = {
      {"command answer", {{"cmd", "echo 5"}, {"yaml", good}}, "5"},
      {"failed command", {{"cmd", "sh -c 'echo oops >&2; exit 1'"}},
       "error Command failed: sh -c 'echo oops >&2; exit 1'\noops\nexit status 1 after <time>"},
      {"file", {{"yaml", good}}, "[\n  1\n]"},
      {"file relative to the configuration", {{"yaml", "good.yaml"}}, "[\n  1\n]"},
      {"missing file", {{"yaml", dir.str() + "/none.yaml"}},
       "error reading \"" + dir.str() + "/none.yaml\": No such file or directory"},
      {"unparsable file", {{"yaml", bad}}, "error " + bad + ":2:1: end of sequence flow not found"},
      {"relative file beside the fallback configuration", {{"yaml", "panes/menu.yaml"}}, "source"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state::AppState app;
    Runtime runtime = Runtime::open();
    app.view = state::View::Panel;
    app.panel = panes::new_panel();
    const Json document = {{"type", "panel"}, {"b", c.spec}};
    const state::LoadOutcome answer = state::LoadValue{document};
    run_effects(app, runtime, app::update(app, state::msgs::PaneCmdLoaded{true, answer, 0, {}}));
    ASSERT_NE(nested(app), nullptr);
    ASSERT_TRUE(turn_until(app, runtime, [&] { return !nested(app)->b().loading; }));
    if (c.shown == "source") {
      EXPECT_TRUE(nested(app)->b().text.has_value());
    } else {
      EXPECT_EQ(shown(nested(app)->b()), c.shown);
    }
    EXPECT_EQ(shown(nested(app)->a()), "-");
  }
}

// A nested panel chosen in a pane menu follows the same rules: a failure shows, the file is not consulted when a
// command is configured.
TEST(Delivery, ANestedPanelEntryShowsItsFailures) {
  testing::TempDir dir;
  dir.write("pane.yaml", "k: v\n");
  testing::ScopedEnv env;
  env.set("DYX_TUI_CONFIG_DIR", dir.str());
  state::AppState app;
  Runtime runtime = Runtime::open();
  app.view = state::View::Panel;
  app.pane_focus = true;
  app.panel = panes::new_panel();
  model::MenuItem entry;
  entry.widget = "panel";
  entry.pane_a_cmd = "false";
  entry.pane_a_yaml = "pane.yaml";
  entry.pane_b_yaml = "pane.yaml";
  run_effects(app, runtime, app::update(app, state::msgs::ActivateMenuItem{entry}));
  ASSERT_TRUE(turn_until(app, runtime, [&] { return !nested(app)->a().loading && !nested(app)->b().loading; }));
  EXPECT_EQ(shown(nested(app)->a()), "error Command failed: false\nexit status 1 after <time>");
  EXPECT_EQ(shown(nested(app)->b()), "{\n  \"k\": \"v\"\n}");
}

}  // namespace
}  // namespace dyx::ui
