#include "ui/effect_runner.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "support/forms.hpp"
#include "support/widget_cast.hpp"
#include "widgets/form_widget.hpp"
#include "widgets/json_viewer.hpp"

namespace dyx::ui {
namespace {

namespace fx = state::effects;

TEST(EffectRunner, ToastLastsFiveTicksPerSecondAndNeverWraps) {
  state::AppState app;
  app.tick = 7;
  run_effects(app, {fx::ShowToast{"Saved", 2, 1}});
  EXPECT_EQ(app.toast_text, "Saved");
  EXPECT_EQ(app.toast_until, 17u);
  EXPECT_EQ(app.toast_level, 1);

  run_effects(app, {fx::ShowToast{"long", std::numeric_limits<uint64_t>::max() / 4, 2}});
  EXPECT_EQ(app.toast_until, std::numeric_limits<uint64_t>::max());
}

TEST(EffectRunner, EffectsWithoutTheirChannelOnlyChangeTheStatus) {
  state::AppState app;
  app.progress_percent = 50;
  run_effects(app, {fx::RunStreaming{"true", "Build"}, fx::LoadPaneCmd{"true", true}});
  EXPECT_EQ(app.status, "Running: Build");
  EXPECT_FALSE(app.progress_percent);

  app.status.reset();
  run_effects(app, {fx::SubmitForm{"true", true}, fx::LoadOptions{"f", "true", std::nullopt, false}});
  EXPECT_FALSE(app.status) << "effects that need the load channel are dropped whole";
  EXPECT_FALSE(app.submitting);
}

TEST(EffectRunner, ClearPaneEmptiesOnePane) {
  state::AppState app;
  run_effects(app, {fx::ClearPane{true}});
  EXPECT_FALSE(app.panel);

  app.panel.emplace();
  app.panel->a.set_text("a");
  app.panel->b.set_error("b");
  run_effects(app, {fx::ClearPane{false}});
  EXPECT_FALSE(app.panel->a.text);
  EXPECT_EQ(app.panel->b.error, "b");

  run_effects(app, {fx::ClearPane{true}});
  EXPECT_FALSE(app.panel->b.error);
  auto* viewer = state::widget_as<widgets::JsonViewerWidget>(app.pane_widget());
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->title(), "Pane B");
  EXPECT_EQ(viewer->text(), "");
}

TEST(EffectRunner, SubmitMarksTheFormInThePanel) {
  state::AppState app;
  auto [tx, rx] = platform::make_channel<state::LoadMsg>();
  app.load_tx = tx;
  app.panel.emplace();
  widgets::FormState form = testing::form_of({testing::text("a")});
  form.editing = true;
  form.message = "old";
  app.panel->content = std::make_unique<widgets::FormWidget>(std::move(form));
  run_effects(app, {fx::SubmitForm{"true", true}});
  const auto& marked = state::widget_as<widgets::FormWidget>(app.pane_widget())->form();
  EXPECT_FALSE(marked.editing);
  EXPECT_TRUE(marked.submitting);
  EXPECT_EQ(marked.message, "Submitting...");
  EXPECT_TRUE(app.submitting);
  EXPECT_EQ(app.status, "Submitting...");
}

}  // namespace
}  // namespace dyx::ui
