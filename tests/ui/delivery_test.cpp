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

}  // namespace
}  // namespace dyx::ui
