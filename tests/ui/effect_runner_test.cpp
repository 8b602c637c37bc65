/*
 * Exercises run_effects, which applies state::effects values to an AppState and a Runtime. Toasts,
 * pane clearing and form submission change the state directly. Loads, streamed commands and plain
 * commands are handed to other threads, and their answers come back over the runtime's load_rx,
 * progress_rx and message_rx channels. A default Runtime drops the effects that need a channel,
 * while Runtime::open supplies the channels. The process tests count this process's running
 * children and threads to show that a superseded command is ended; they skip where children cannot
 * be listed.
 */
#include "ui/effect_runner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <limits>
#include <thread>

#include "platform/child_groups.hpp"
#include "platform/file_stamp.hpp"
#include "platform/os_compat.hpp"
#include "support/forms.hpp"
#include "support/temp_dir.hpp"
#include "support/widget_cast.hpp"
#include "ui/delivery.hpp"
#include "forms/form_widget.hpp"
#include "widgets/json_viewer.hpp"

namespace dyx::ui {
namespace {

namespace fx = state::effects;

TEST(EffectRunner, ToastLastsFiveTicksPerSecondAndNeverWraps) {
  state::AppState app;
  Runtime runtime;
  app.tick = 7;
  run_effects(app, runtime, {fx::ShowToast{"Saved", 2, state::ToastLevel::Success}});
  EXPECT_EQ(app.toast_text, "Saved");
  // The toast lasts five ticks per second from the current tick: 7 + 2 × 5 = 17.
  EXPECT_EQ(app.toast_until, 17u);
  EXPECT_EQ(app.toast_level, state::ToastLevel::Success);

  // max/4 seconds times five ticks would overflow a uint64_t, so the deadline saturates at the
  // largest value instead of wrapping to a small one.
  run_effects(app, runtime,
              {fx::ShowToast{"long", std::numeric_limits<uint64_t>::max() / 4, state::ToastLevel::Error}});
  EXPECT_EQ(app.toast_until, std::numeric_limits<uint64_t>::max());
}

TEST(EffectRunner, EffectsWithoutTheirChannelAreDroppedWhole) {
  state::AppState app;
  Runtime runtime;
  // With a default Runtime neither the streamed command nor the pane load starts, so no status is
  // set.
  run_effects(app, runtime, {fx::RunStreaming{"true", 1}, fx::LoadPaneCmd{"true", true}});
  EXPECT_FALSE(app.status);

  // Dropping the effect whole means nothing marks a submit as running when no command was started.
  run_effects(app, runtime, {fx::SubmitForm{"true", true, "true"}, fx::LoadOptions{"f", "true", std::nullopt, false}});
  EXPECT_FALSE(app.status) << "effects that need the load channel are dropped whole";
  EXPECT_FALSE(app.submitting);
}

TEST(EffectRunner, ClearPaneEmptiesOnePane) {
  state::AppState app;
  Runtime runtime;
  // With no panel there is nothing to clear, and clearing does not create one.
  run_effects(app, runtime, {fx::ClearPane{true}});
  EXPECT_FALSE(app.panel);

  app.panel.emplace();
  app.panel->a.set_text("a");
  app.panel->b.set_error("b");
  // false selects pane a: its text goes, and pane b's error is left in place.
  run_effects(app, runtime, {fx::ClearPane{false}});
  EXPECT_FALSE(app.panel->a.text);
  EXPECT_EQ(app.panel->b.error, "b");

  // true selects pane b: its error goes, and its widget becomes an empty JSON viewer titled "Pane
  // B".
  run_effects(app, runtime, {fx::ClearPane{true}});
  EXPECT_FALSE(app.panel->b.error);
  auto* viewer = state::widget_as<widgets::JsonViewerWidget>(app.pane_widget());
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->title(), "Pane B");
  EXPECT_EQ(viewer->text(), "");
}

TEST(EffectRunner, SubmitMarksTheFormInThePanel) {
  state::AppState app;
  // Runtime::open provides the load channel that SubmitForm needs, so here the submit is not
  // dropped.
  Runtime runtime = Runtime::open();
  app.panel.emplace();
  forms::FormState form = testing::form_of({testing::text("a")});
  form.editing = true;
  form.message = "old";
  app.panel->content = std::make_unique<forms::FormWidget>(std::move(form));
  // The form inside the panel is marked as well as the app. Editing ends, submitting is set, and
  // the old message is replaced by the same text the status bar shows.
  run_effects(app, runtime, {fx::SubmitForm{"true", true, "true"}});
  const auto& marked = state::widget_as<forms::FormWidget>(app.pane_widget())->form();
  EXPECT_FALSE(marked.editing);
  EXPECT_TRUE(marked.submitting);
  EXPECT_EQ(marked.message, "Submitting...");
  EXPECT_TRUE(app.submitting);
  EXPECT_EQ(app.status, "Submitting...");
}

// One submit at a time, whichever key asked for it: a second one while the first runs starts nothing.
TEST(EffectRunner, NoSecondSubmitWhileOneRuns) {
  state::AppState app;
  Runtime runtime = Runtime::open();
  app.panel.emplace();
  app.panel->content = std::make_unique<forms::FormWidget>(testing::form_of({testing::text("a")}));
  // app.submitting is already set, so this second request leaves the form with neither the
  // submitting flag nor a message.
  app.submitting = true;
  app.status = "Submitting...";
  run_effects(app, runtime, {fx::SubmitForm{"true", true, "true"}});
  const auto& form = state::widget_as<forms::FormWidget>(app.pane_widget())->form();
  EXPECT_FALSE(form.submitting);
  EXPECT_FALSE(form.message);
}

// Waits a bounded time for `count` messages.
std::vector<state::LoadMsg> receive(Runtime& runtime, size_t count) {
  std::vector<state::LoadMsg> got;
  // The 20-second bound makes a lost message fail the size check that follows instead of hanging
  // the test.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (got.size() < count && std::chrono::steady_clock::now() < give_up) {
    // drain hands over whatever has queued since the last call; the loop polls every 5 ms.
    for (state::LoadMsg& msg : runtime.load_rx->drain()) got.push_back(std::move(msg));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return got;
}

// Every load for a pane comes back addressed to the pane and stamped with the serial of the panes it was meant
// for, with what its request hands back.
TEST(EffectRunner, PaneLoadsCarryThePanesTheyAreFor) {
  state::AppState app;
  Runtime runtime = Runtime::open();
  // Every answer must carry serial 7, the pane serial at the moment the loads were started.
  app.pane_serial = 7;
  model::MenuItem kids;
  kids.command = "echo [1]";
  run_effects(app, runtime,
              {fx::LoadPaneCmd{"echo 1", false, true}, fx::LoadPaneYaml{"none.yaml", true, true},
               fx::LoadPaneChildren{kids}, fx::ReadMarkdown{"none.md", "Guide"},
               fx::LoadFormSchema{"echo {}", Json{{"type", "form"}}}});
  std::vector<state::LoadMsg> got = receive(runtime, 5);
  ASSERT_EQ(got.size(), 5u);
  // Each load may answer in any order, so they are sorted by target before being compared with
  // addressed, which is listed in that sorted order.
  std::sort(got.begin(), got.end(), [](const auto& a, const auto& b) { return a.target < b.target; });
  using T = state::LoadTarget;
  const T addressed[] = {T::SubPaneA, T::SubPaneB, T::PaneChildren, T::Markdown, T::FormSchema};
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].target, addressed[i]);
    EXPECT_EQ(got[i].pane_serial, 7u);
  }
  // got[1] is the LoadPaneYaml answer: its request names the file even though the file does not
  // exist.
  EXPECT_EQ(got[1].request, Json("none.yaml")) << "a file's answer names it, so that it can be watched";
  EXPECT_EQ(got[3].request, (Json{{"title", "Guide"}, {"file", "none.md"}}));
  EXPECT_EQ(got[4].request, (Json{{"type", "form"}}));
}

// Children of this process still running, where the system can list them.
std::optional<size_t> running_children() {
  size_t count = 0;
  // visit_children passes its context as void*, so count reaches the lambda through that pointer
  // and is incremented once per child that has not ended.
  const bool listed = platform::visit_children(
      [](const platform::ChildProcess& child, void* running) {
        if (!child.ended) ++*static_cast<size_t*>(running);
      },
      &count);
  // A false return means the system could not list children, and the process tests skip themselves
  // on that.
  if (!listed) return std::nullopt;
  return count;
}

size_t threads() {
  size_t count = 0;
  // On Linux, /proc/self/task holds one entry per thread of this process.
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

// Polls done every 20 ms and gives up with false after 20 seconds.
bool eventually(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Enter pressed again and again on a command that never ends: each new run supersedes the one before, whose
// command is ended, so neither children nor threads pile up.
TEST(EffectRunner, AHangingCommandStartedAgainAndAgainStaysBounded) {
  if (!running_children()) GTEST_SKIP() << "children cannot be listed here";
  state::AppState app;
  Runtime runtime = Runtime::open();
  const size_t threads_before = threads();
  // Three hundred runs of a command that would sleep for hours, each with a new stream number;
  // each run supersedes the one before it.
  for (uint64_t stream = 1; stream <= 300; ++stream) run_effects(app, runtime, {fx::RunStreaming{"sleep 7797", stream}});
  // At most the sleep from stream 300 may still be running once the earlier ones have been ended.
  EXPECT_TRUE(eventually([] { return running_children() <= 1u; })) << *running_children() << " children";
  // The last worker, and the reaper of ended children.
  EXPECT_TRUE(eventually([&] { return threads() <= threads_before + 2; })) << threads() << " threads";

  // A short command on stream 301 supersedes the last sleep, after which no child remains.
  run_effects(app, runtime, {fx::RunStreaming{"true", 301}});
  EXPECT_TRUE(eventually([] { return running_children() == 0u; }));
}

// A command that has answered and works on is not ended by the next one: nothing of it is dropped.
TEST(EffectRunner, AStreamedCommandThatHasAnsweredRunsOnPastTheNextOne) {
  if (!running_children()) GTEST_SKIP() << "children cannot be listed here";
  state::AppState app;
  Runtime runtime = Runtime::open();
  // The echo answers first, and exec then turns the same child into a long sleep, so the command
  // has answered and is still running.
  run_effects(app, runtime, {fx::RunStreaming{"sh -c 'echo {}; exec sleep 7799'", 1}});
  // done on a progress event marks the answer; the test only goes on once stream 1 has answered.
  ASSERT_TRUE(eventually([&] {
    for (const state::ProgressEvent& event : runtime.progress_rx->drain()) {
      if (event.done) return true;
    }
    return false;
  }));
  run_effects(app, runtime, {fx::RunStreaming{"true", 2}});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // The answered command is still the one running child after the next stream starts.
  EXPECT_EQ(running_children(), 1u);
  // Ends the sleep left over from stream 1, so that it does not outlive the test.
  platform::end_child_groups();
}

// A load for panes since replaced ends its command and answers at once; one for the panes in place runs on.
TEST(EffectRunner, LoadsForReplacedPanesEndTheirCommands) {
  if (!running_children()) GTEST_SKIP() << "children cannot be listed here";
  state::AppState app;
  Runtime runtime = Runtime::open();
  app.pane_serial = 1;
  run_effects(app, runtime, {fx::LoadPaneCmd{"sleep 7798", true}});
  ASSERT_TRUE(eventually([] { return running_children() == 1u; }));
  // Raising the serial stands for replacing the panes, so the serial-1 load that is still running
  // now belongs to panes no longer shown.
  app.pane_serial = 2;
  run_effects(app, runtime, {fx::LoadPaneCmd{"sh -c 'sleep 0.3; echo [2]'", true}});

  // The ended load answers at once, before the serial-2 command, which sleeps 0.3 s first, so the
  // answers arrive in this order.
  const std::vector<state::LoadMsg> got = receive(runtime, 2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].pane_serial, 1u);
  EXPECT_TRUE(std::holds_alternative<state::LoadError>(got[0].result)) << "ended, so failed";
  EXPECT_EQ(got[1].pane_serial, 2u);
  ASSERT_TRUE(std::holds_alternative<state::LoadOutcome>(got[1].result));
  EXPECT_TRUE(eventually([] { return running_children() == 0u; }));
}

TEST(EffectRunner, CommandsAndWorkRunOnTheirOwnThreads) {
  testing::TempDir dir;
  const std::string marker = dir.str() + "/ran";
  std::promise<std::thread::id> worker;
  state::AppState app;
  // A default Runtime has no channels, but a plain command and a worker still run, since neither
  // answers over one.
  Runtime runtime;
  run_effects(app, runtime,
              {fx::RunCommand{"touch " + marker},
               fx::StartWorker{"test", [&worker] { worker.set_value(std::this_thread::get_id()); }}});
  auto ran_on = worker.get_future();
  ASSERT_EQ(ran_on.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_NE(ran_on.get(), std::this_thread::get_id());
  // Waits up to 2000 × 10 ms for touch to create the marker.
  for (int i = 0; i < 2000 && !std::filesystem::exists(marker); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(std::filesystem::exists(marker));
}

// The file is read on a worker once a change settled, and update takes what was read: delivery hands it on.
TEST(EffectRunner, ConfigChangedOnDiskIsReadAgainOnceSettled) {
  testing::TempDir dir;
  const std::string path = dir.write("nav.yaml", "menu:\n  - {id: a, title: A}\n");
  state::AppState app;
  app.config_path = path;
  // The stamp is taken before the rewrite below, so the file on disk no longer matches it.
  app.config_stamp = platform::file_stamp(path);
  Runtime runtime = Runtime::open();
  dir.write("nav.yaml", "menu:\n  - {id: b, title: B}\n  - {id: c, title: C}\n");
  // One look: compares the file with the stored stamp, then hands on any finished read as update
  // would.
  const auto look = [&] {
    run_effects(app, runtime, {fx::LookAtConfig{app.config_path, app.config_stamp}});
    deliver_load_results(app, runtime, true);
  };
  look();
  EXPECT_TRUE(app.config.menu.empty()) << "a change is read only once a second look agrees";
  // The second look agrees on the new stamp and starts the read on a worker; the loop below
  // delivers until the menu is filled or 20 s pass.
  look();
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (app.config.menu.empty() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    deliver_load_results(app, runtime, true);
  }
  ASSERT_EQ(app.config.menu.size(), 2u);
  EXPECT_EQ(app.config.menu[1].title, "C");
  // After the reload the stored stamp is the rewritten file's stamp, so later looks find nothing
  // new.
  EXPECT_EQ(app.config_stamp, platform::file_stamp(path));
  EXPECT_EQ(app.toast_text, "Configuration reloaded");
}

// A document's stamp is taken as its load starts: a change made after it is read again, on a worker, once two
// looks agree.
TEST(EffectRunner, DocumentChangedSinceItsLoadIsReadAgain) {
  testing::TempDir dir;
  const std::string path = dir.write("b.yaml", "v: 1\n");
  state::AppState app;
  Runtime runtime = Runtime::open();
  // The load records the stamp as it starts. Waiting for its answer ensures the stamp is recorded
  // before the file is rewritten.
  run_effects(app, runtime, {fx::LoadPaneYaml{path, true}});
  ASSERT_EQ(receive(runtime, 1).size(), 1u);
  dir.write("b.yaml", "v: 22\n");
  const state::ShownDocument document{state::ShownDocument::Kind::Pane, path};
  std::vector<state::AppMsg> got;
  const auto look = [&] {
    run_effects(app, runtime, {fx::LookAtDocument{document}});
    for (state::AppMsg& msg : runtime.message_rx->drain()) got.push_back(std::move(msg));
  };
  // The first look sees the new stamp and the second agrees with it, so the reread starts only
  // after the second.
  look();
  look();
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (got.empty() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (state::AppMsg& msg : runtime.message_rx->drain()) got.push_back(std::move(msg));
  }
  // Exactly one reread, addressed to the same document and holding the new content.
  ASSERT_EQ(got.size(), 1u);
  const auto& reread = std::get<state::msgs::DocumentReread>(got[0]);
  EXPECT_EQ(reread.document, document);
  const auto& read = std::get<state::LoadValue>(std::get<state::LoadOutcome>(reread.result));
  EXPECT_EQ(read.value, (Json{{"v", 22}}));
}

}  // namespace
}  // namespace dyx::ui
