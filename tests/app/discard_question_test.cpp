/*
 * Tests the question update asks before new content replaces a pane B form holding unsaved
 * changes. The message is kept in held_choice, no effects run, the form stays, and a toast asks
 * "Discard changes to <title>? (y/n)". Failed answers, answers for pane A or with a stale serial,
 * and entries that only expand pass without asking. Nothing is asked when the form is unchanged.
 * Once held_choice_confirmed is set, the held message goes through a single time and both flags
 * are cleared.
 */
#include <gtest/gtest.h>

#include "forms/form_snapshot.hpp"
#include "support/forms.hpp"
#include "update_fixture.hpp"

namespace dyx::app::test {
namespace {

// A panel whose pane B shows the form "Deploy", changed or not; the keyboard is on the menu beside it.
AppState form_panel(bool changed) {
  AppState s;
  with_panel(s);
  // The keyboard is on the menu, so the messages below come as menu choices beside the panel, not
  // from inside the form.
  s.pane_focus = false;
  forms::FormState form = testing::form_of({testing::text("host")});
  form.title = "Deploy";
  auto widget = std::make_unique<forms::FormWidget>(std::move(form));
  // Typing alone does not mark the form; compute_dirty must run afterwards for unsaved_changes to
  // report it.
  if (changed) *widget->form().fields[0].text() = "typed";
  forms::compute_dirty(widget->form());
  s.panel->content = std::move(widget);
  return s;
}

// True only while pane B still holds a widget with unsaved changes, which in these tests means the
// changed form is still there.
bool shows_the_form(const AppState& s) { return s.pane_widget() && s.pane_widget()->unsaved_changes(); }

TEST(DiscardQuestion, AsksOnlyWhenChangesWouldBeReplaced) {
  model::MenuItem panel = item("p", "panel");
  panel.pane_b_cmd = "app form";
  struct Case {
    std::string name;
    state::AppMsg msg;
    bool asks;
  };
  // The failed answer is shown over the form without replacing it, so nothing is lost. Serial 7
  // differs from the panel's, so that answer is dropped before any question.
  const std::vector<Case> cases = {
      {"the panel entry opened again", msgs::ActivateMenuItem{panel}, true},
      {"the panel entry refreshed", msgs::RefreshMenuItem{panel}, true},
      {"a command entry beside the panel", msgs::ActivateMenuItem{with_command(item("c"), "app c")}, true},
      {"another widget entry", msgs::ActivateMenuItem{item("m", "markdown")}, true},
      {"a pane answer for pane B", msgs::PaneCmdLoaded{true, value(Json(1)), 0, {}}, true},
      {"a failed answer, shown over the form", msgs::PaneCmdLoaded{true, failed("boom"), 0, {}}, false},
      {"an answer for pane A", msgs::PaneCmdLoaded{false, value(Json(1)), 0, {}}, false},
      {"an answer for panes gone", msgs::PaneCmdLoaded{true, value(Json(1)), 7, {}}, false},
      {"an entry that expands", msgs::ActivateMenuItem{item("l", "lazy_items")}, false},
  };
  // Each case runs twice: on the changed form, where the expectation depends on the case, and on
  // an unchanged one, where no question may be asked.
  for (const Case& c : cases) {
    AppState s = form_panel(true);
    const state::Effects effects = update(s, c.msg);
    EXPECT_EQ(s.held_choice.has_value(), c.asks) << c.name;
    if (c.asks) {
      EXPECT_TRUE(effects.empty()) << c.name;
      EXPECT_TRUE(shows_the_form(s)) << c.name;
      EXPECT_EQ(s.toast_text, "Discard changes to Deploy? (y/n)") << c.name;
    }
    AppState unchanged = form_panel(false);
    (void)update(unchanged, c.msg);
    EXPECT_FALSE(unchanged.held_choice) << c.name << ": nothing to lose";
  }
}

TEST(DiscardQuestion, ConfirmedChoiceGoesThroughOnce) {
  model::MenuItem panel = item("p", "panel");
  panel.pane_b_cmd = "app form";
  AppState s = form_panel(true);
  s.held_choice_confirmed = true;
  // With the choice confirmed, the panel entry loads pane B's command at once instead of asking.
  EXPECT_EQ(describe(update(s, msgs::ActivateMenuItem{panel})), (std::vector<std::string>{"LoadPaneCmd B app form"}));
  EXPECT_FALSE(s.held_choice);
  EXPECT_FALSE(s.held_choice_confirmed);
  // The form is gone, replaced by what the confirmed choice loads.
  EXPECT_FALSE(shows_the_form(s));
}

}  // namespace
}  // namespace dyx::app::test
