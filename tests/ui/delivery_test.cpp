#include "ui/delivery.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/json.hpp"
#include "ui/effect_runner.hpp"
#include "ui/startup.hpp"

namespace dyx::ui {
namespace {

using namespace std::chrono_literals;
namespace fx = state::effects;

// The slower command is started first: its answer arrives last, after the newer command's answer.
TEST(Delivery, AnOlderCommandsAnswerNeverReplacesANewerOnesButItsProgressShows) {
  state::AppState app = build_initial_state(model::AppConfig::fallback());
  const std::string slow =
      R"(sh -c 'echo "{\"type\":\"progress\",\"data\":{\"message\":\"slow step\"}}"; sleep 0.5; echo "{\"from\":\"slow\"}"')";
  run_effects(app, {fx::RunStreaming{slow, "Slow"}, fx::RunStreaming{R"(echo '{"from":"fast"}')", "Fast"}});

  int finals = 0;
  bool slow_step_shown = false;
  const auto give_up = std::chrono::steady_clock::now() + 20s;
  while (finals < 2 && std::chrono::steady_clock::now() < give_up) {
    // Looked at before each event too: a later event of the same drain may change the status again.
    deliver_progress_events(app, [&](const state::ProgressEvent& event) {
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
  answer.data = Json{{"n", 1}};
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
    app.streams_started = 1;
    for (const state::ProgressEvent& event : c.events) app.progress_tx->send(event);
    size_t observed = 0;
    deliver_progress_events(app, [&](const state::ProgressEvent&) { ++observed; });
    EXPECT_EQ(observed, c.events.size()) << c.name;
    EXPECT_EQ(app.status, c.status) << c.name;
  }
}

}  // namespace
}  // namespace dyx::ui
