/*
 * Tests update on Progress and ProgressDone starting from a state in the middle of a run. Progress
 * updates or clears the status line and percent. ProgressDone clears them and, when it brings data
 * or an error, switches to the JSON view with fresh output.
 */
#include <gtest/gtest.h>

#include "update_fixture.hpp"

namespace dyx::app::test {
namespace {

TEST(Progress, Events) {
  // Sets every field that a finished run may reset, including an old error, old output and a
  // nonzero scroll, so each case shows which ones its message clears.
  const auto running = [](AppState& s) {
    s.status = "Running: Build";
    s.progress_percent = 10;
    s.error_text = "old error";
    s.output_text.emplace("old");
    s.output.scroll.offset = 4;
  };
  run_cases({
      {"message and percent", running, msgs::Progress{"compile — 2 of 5", 40.0}, {},
       [](Snapshot& s) {
         s.status = "compile — 2 of 5";
         s.percent = 40.0;
       }},
      {"no message clears the status", running, msgs::Progress{std::nullopt, std::nullopt}, {},
       [](Snapshot& s) {
         s.status.reset();
         s.percent.reset();
       }},
      {"done with data", running, msgs::ProgressDone{"{\n  \"ok\": 1\n}", std::nullopt}, {},
       [](Snapshot& s) {
         s.status.reset();
         s.percent.reset();
         // Data switches to the JSON view, replaces the old output, drops the old error and
         // scrolls back to the top.
         s.view = View::Json;
         s.output = "{\n  \"ok\": 1\n}";
         s.error.reset();
         s.scroll = 0;
       }},
      {"done with an error drops the data", running, msgs::ProgressDone{"{\n  \"ok\": 1\n}", "failed"}, {},
       [](Snapshot& s) {
         s.status.reset();
         s.percent.reset();
         s.view = View::Json;
         // When an error comes with the data, the output is cleared and only the error is shown.
         s.output.reset();
         s.error = "failed";
         s.scroll = 0;
       }},
      {"done with nothing keeps the view",
       [&](AppState& s) {
         running(s);
         // A ProgressDone with neither data nor error clears only status and percent; the Panel
         // view, output, error and scroll stay.
         s.view = View::Panel;
       },
       msgs::ProgressDone{}, {},
       [](Snapshot& s) {
         s.status.reset();
         s.percent.reset();
       }},
  });
}

}  // namespace
}  // namespace dyx::app::test
