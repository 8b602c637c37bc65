/*
 * Tests update on SubmitFinished, the answer to a form submission, against a panel whose content
 * is a FormWidget being submitted. An answer with ok false, or with type error and no ok, is a
 * rejection: the form stays with field errors and a message, and one toast at 3 seconds, level 2.
 * Other single values replace the form with a JSON viewer of the whole answer plus a "Saved" toast
 * at 2 seconds, level 1. Helpers read the form back out of the pane and reduce the effects to one
 * comparable string. The last test expects a password field's value to be masked everywhere it
 * could come back.
 */
#include <gtest/gtest.h>

#include "app/update.hpp"
#include "support/forms.hpp"
#include "support/load_results.hpp"
#include "support/widget_cast.hpp"
#include "panes/new_panel.hpp"
#include "forms/form_widget.hpp"
#include "widgets/json_viewer.hpp"

namespace dyx::app {
namespace {

namespace fx = state::effects;
using Strings = std::vector<std::string>;
using testing::failed;

// A panel whose pane B shows a form with fields a and b, being submitted.
state::AppState submitting_form() {
  // Field b starts with the error "old" so that the cases show whether a rejection overwrites or
  // keeps an earlier error. Status, percent and pane_b_title are set so that the tests can see
  // them cleared or ignored.
  state::AppState app;
  app.view = state::View::Panel;
  app.status = "Submitting...";
  app.progress_percent = 10;
  app.pane_b_title = "Custom";
  app.panel = panes::new_panel();
  forms::FormState form = testing::form_of({testing::text("a", "1"), testing::text("b", "2")});
  form.fields[1].error = "old";
  form.submitting = true;
  app.panel->content = std::make_unique<forms::FormWidget>(std::move(form));
  return app;
}

// Returns null once the content is no longer a FormWidget; the tests use this to see whether the
// form was replaced.
const forms::FormState* form_of(const state::AppState& app) {
  const auto* widget = state::widget_as<forms::FormWidget>(app.pane_widget());
  return widget ? &widget->form() : nullptr;
}

// Gives "<text> <seconds>s level <level>" only for exactly one ShowToast. Otherwise it gives an
// effect count or "not a toast", so a mismatch still reads clearly in the comparison.
std::string toast_of(const state::Effects& effects) {
  if (effects.size() != 1) return "effects: " + std::to_string(effects.size());
  const auto* toast = std::get_if<fx::ShowToast>(&effects[0]);
  if (toast == nullptr) return "not a toast";
  const int level = static_cast<int>(toast->level);
  return toast->text + " " + std::to_string(toast->seconds) + "s level " + std::to_string(level);
}

// Wraps the parsed text as a successful single-value load result.
state::LoadResult value(const char* json) { return state::LoadOutcome{state::LoadValue{Json::parse(json)}}; }

TEST(SubmitFinished, RejectionsPutErrorsAndAMessageOnTheForm) {
  struct Case {
    std::string name;
    const char* answer;
    Strings errors;  // of fields a and b
    std::string message;
    std::string toast;
  };
  // In the first case, a loc list naming a known field sets that field's error: ["body", "a"] sets
  // a and ["b", 3] sets b. The later entry for a overwrites the earlier one. The unknown name
  // "zz", the non-array loc and the entry without msg change nothing. The toast uses data.message,
  // "Invalid input".
  const std::vector<Case> cases = {
      {"errors on known fields", R"({"ok": false, "data": {"message": "Invalid input", "details": {"errors": [
          {"loc": ["body", "a"], "msg": "too small"}, {"loc": ["b", 3], "msg": "bad"},
          {"loc": ["a"], "msg": "later wins"}, {"loc": ["zz"], "msg": "unknown"}, {"loc": "a", "msg": "x"},
          {"loc": [1, 2]}]}}})",
       {"later wins", "bad"}, "Please fix the highlighted errors", "Invalid input 3s level 2"},
      {"no msg gives a generic text", R"({"ok": false, "data": {"details": {"errors": [{"loc": ["a"], "msg": 3}]}}})",
       {"Invalid value", "old"}, "Please fix the highlighted errors", "Submit failed 3s level 2"},
      {"errors naming no field show the message", R"({"ok": false, "data": {"message": "Nope", "details": {"errors": [
          {"loc": ["zz"], "msg": "x"}]}}})",
       {"", "old"}, "Nope", "Nope 3s level 2"},
      {"no usable errors", R"({"ok": false, "data": {"details": {"errors": []}}})", {"", "old"}, "Submit failed",
       "Submit failed 3s level 2"},
      {"type error without ok", R"({"type": "error", "data": {"message": 5}})", {"", "old"}, "Submit failed",
       "Submit failed 3s level 2"},
      {"ok false wins over type", R"({"ok": false, "type": "result"})", {"", "old"}, "Submit failed",
       "Submit failed 3s level 2"},
  };
  // Each case starts from a fresh submitting form, because update changes the state in place.
  for (const Case& c : cases) {
    state::AppState app = submitting_form();
    const state::Effects effects = update(app, state::msgs::SubmitFinished{true, value(c.answer)});
    const forms::FormState* form = form_of(app);
    ASSERT_NE(form, nullptr) << c.name << ": the form stays";
    EXPECT_EQ(form->fields[0].error.value_or(""), c.errors[0]) << c.name;
    EXPECT_EQ(form->fields[1].error.value_or(""), c.errors[1]) << c.name;
    EXPECT_EQ(form->message, c.message) << c.name;
    // Every rejection must end the submitting flag and clear the status line and percent.
    EXPECT_FALSE(form->submitting) << c.name;
    EXPECT_EQ(toast_of(effects), c.toast) << c.name;
    EXPECT_FALSE(app.status) << c.name;
    EXPECT_FALSE(app.progress_percent) << c.name;
  }
}

TEST(SubmitFinished, SuccessReplacesTheFormWithTheAnswer) {
  // ok true outranks type "error", an answer with no ok is a success, and the string "false" is
  // not the boolean false.
  const char* const successes[] = {R"({"ok": true, "type": "error"})", R"({"data": 1})", R"({"ok": "false"})"};
  for (const char* answer : successes) {
    state::AppState app = submitting_form();
    const state::Effects effects = update(app, state::msgs::SubmitFinished{true, value(answer)});
    const auto* viewer = state::widget_as<widgets::JsonViewerWidget>(app.pane_widget());
    ASSERT_NE(viewer, nullptr) << answer;
    // The viewer is titled "Pane B" even though submitting_form set pane_b_title to "Custom".
    EXPECT_EQ(viewer->title(), "Pane B") << "whatever pane_b_title says";
    EXPECT_EQ(viewer->text(), pretty_json(Json::parse(answer)));
    EXPECT_EQ(app.panel->b.text, viewer->text());
    EXPECT_FALSE(app.panel->b.error);
    EXPECT_EQ(toast_of(effects), "Saved 2s level 1");
    EXPECT_FALSE(app.status);
  }

  // An answer for pane A fills pane A's text, yields no effect and leaves the form in pane B.
  state::AppState pane_a = submitting_form();
  pane_a.panel->a.set_error("a-error");
  EXPECT_TRUE(update(pane_a, state::msgs::SubmitFinished{false, value("[1]")}).empty());
  EXPECT_EQ(pane_a.panel->a.text, "[\n  1\n]");
  EXPECT_NE(form_of(pane_a), nullptr);

  // With no panel at all, a success still yields the "Saved" toast.
  state::AppState no_panel;
  EXPECT_EQ(toast_of(update(no_panel, state::msgs::SubmitFinished{true, value("{}")})), "Saved 2s level 1");
}

TEST(SubmitFinished, ErrorsAndListsFromTheWorker) {
  state::AppState app = submitting_form();
  // A failure from the worker keeps the form and puts the full failure text in its message. Field
  // errors stay as they were, and the toast is the generic "Submit failed" rather than that text.
  const state::Effects effects =
      update(app, state::msgs::SubmitFinished{true, failed("Command failed: app save\nboom")});
  ASSERT_NE(form_of(app), nullptr);
  EXPECT_EQ(form_of(app)->message, "Command failed: app save\nboom");
  EXPECT_FALSE(form_of(app)->submitting);
  EXPECT_EQ(form_of(app)->fields[1].error, "old");
  EXPECT_EQ(toast_of(effects), "Submit failed 3s level 2");

  state::AppState listed = submitting_form();
  // A list answer replaces the form with its pretty-printed list and yields no toast.
  const state::LoadResult children = state::LoadOutcome{state::LoadChildren{{Json(1)}}};
  EXPECT_TRUE(update(listed, state::msgs::SubmitFinished{true, children}).empty());
  EXPECT_EQ(listed.panel->b.text, "[\n  1\n]");
  EXPECT_EQ(form_of(listed), nullptr);
}

// Whatever comes back may echo the password: the answer shown, the message, the field errors, the toast.
TEST(SubmitFinished, APasswordComesBackMasked) {
  // Adds a third field of the Password kind whose value, "hunter2", must not appear in anything
  // shown after the submission.
  const auto with_password = [] {
    state::AppState app = submitting_form();
    auto& form = state::widget_as<forms::FormWidget>(app.pane_widget())->form();
    form.fields.push_back(testing::field("pw", forms::kinds::Password{}, "hunter2"));
    return app;
  };
  state::AppState saved = with_password();
  (void)update(saved, state::msgs::SubmitFinished{true, value(R"({"ok": true, "data": {"args": ["--pw", "hunter2"]}})")});
  // The value is masked inside the pretty-printed answer, not only in the form.
  EXPECT_EQ(saved.panel->b.text->find("hunter2"), std::string::npos) << *saved.panel->b.text;
  EXPECT_NE(saved.panel->b.text->find("••••••"), std::string::npos);

  state::AppState rejected = with_password();
  const state::Effects effects = update(rejected, state::msgs::SubmitFinished{true, value(R"({"ok": false, "data":
      {"message": "hunter2 is weak", "details": {"errors": [{"loc": ["a"], "msg": "not hunter2"}]}}})")});
  // Field errors and the toast text derived from data.message are masked the same way.
  EXPECT_EQ(form_of(rejected)->fields[0].error, "not ••••••");
  EXPECT_EQ(toast_of(effects), "•••••• is weak 3s level 2");

  state::AppState broken = with_password();
  (void)update(broken, state::msgs::SubmitFinished{true, failed("Command failed: app\nbad hunter2")});
  EXPECT_EQ(form_of(broken)->message, "Command failed: app\nbad ••••••");
}

}  // namespace
}  // namespace dyx::app
