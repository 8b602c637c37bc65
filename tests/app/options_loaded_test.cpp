/*
 * Tests OptionsLoaded, the answer to a refresh of a form field's choices. The key names the field
 * either as "form:opt:<name>" or by its bare name. A choice list fills a select or multi select,
 * keeps a chosen value still offered, flags any that vanished with "No longer offered", and marks
 * the field loaded and fresh for 30 seconds from app.now. A failure becomes the named field's
 * error whatever its kind. Other answers, text fields and unknown names change no field, and every
 * case clears the status and progress, which is all that happens without a form.
 */
#include <gtest/gtest.h>

#include "app/update.hpp"
#include "support/forms.hpp"
#include "support/load_results.hpp"
#include "support/widget_cast.hpp"
#include "panes/new_panel.hpp"
#include "forms/form_widget.hpp"

namespace dyx::app {
namespace {

using Strings = std::vector<std::string>;
using testing::failed;

state::AppState with_form(std::vector<forms::FormField> fields) {
  state::AppState app;
  // Status and progress are set as during a refresh so each case can check the answer clears them.
  app.status = "Refreshing options: s";
  app.progress_percent = 3;
  app.panel = panes::new_panel();
  app.panel->content = std::make_unique<forms::FormWidget>(testing::form_of(std::move(fields)));
  return app;
}

forms::FormState& form_of(state::AppState& app) {
  return state::widget_as<forms::FormWidget>(app.pane_widget())->form();
}

state::LoadResult value(const char* json) { return state::LoadOutcome{state::LoadValue{Json::parse(json)}}; }

// The first label differs from its value, so the form's description shows both lists, A|b|d =
// a|b|d.
const state::LoadResult kOptions = state::LoadChoices{{"A", "b", "d"}, {"a", "b", "d"}};

TEST(OptionsLoaded, FillsTheNamedChoiceField) {
  struct Case {
    std::string name;
    std::string key;
    state::LoadResult result;
    Strings fields;
    bool loaded;
  };
  // The select offers o1 and o2 with o2 chosen, scroll state set away from zero, and a stale
  // error, so each case shows what a new list resets.
  forms::FormField select = testing::select("s", {"old"});
  *select.as<forms::kinds::Select>() =
      forms::kinds::Select{{"o1", "o2"}, {"o1", "o2"}, 1, {.offset = 1, .selected = 1, .viewport = forms::kChoiceRows}};
  select.error = "stale";
  const std::vector<forms::FormField> fields = {testing::text("t"), select,
                                                  testing::multi("m", {"x", "y"}, {true, true})};
  // Against A, b, d the chosen o2 vanishes and the select falls back to its first row. Against o0,
  // o2 it stays at index 1 and the stale error is cleared. The multi select had x and y ticked,
  // and both are reported gone.
  const std::vector<Case> cases = {
      {"select whose choice vanished", "form:opt:s", kOptions,
       {"t Text = ''", "s Select[A|b|d = a|b|d] 0/0/0 = '' ! No longer offered: o2", "m Multi[x|y] xx 0/0 = ''"},
       true},
      {"select keeping its choice", "form:opt:s", state::LoadChoices{{"o0", "o2"}, {"o0", "o2"}},
       {"t Text = ''", "s Select[o0|o2] 1/1/0 = ''", "m Multi[x|y] xx 0/0 = ''"}, true},
      {"multi select by its bare name", "m", kOptions,
       {"t Text = ''", "s Select[o1|o2] 1/1/1 = '' ! stale",
        "m Multi[A|b|d = a|b|d] ... 0/0 = '' ! No longer offered: x, y"},
       true},
      {"no options", "form:opt:s", state::LoadChoices{},
       {"t Text = ''", "s Select[] 0/0/0 = '' ! No longer offered: o2", "m Multi[x|y] xx 0/0 = ''"}, true},
      {"a text field is left alone", "form:opt:t", kOptions,
       {"t Text = ''", "s Select[o1|o2] 1/1/1 = '' ! stale", "m Multi[x|y] xx 0/0 = ''"}, false},
      {"an error lands on any field", "form:opt:t", failed("Command failed: x"),
       {"t Text = '' ! Command failed: x", "s Select[o1|o2] 1/1/1 = '' ! stale", "m Multi[x|y] xx 0/0 = ''"}, false},
      {"an unknown field changes nothing", "form:opt:zz", failed("boom"),
       {"t Text = ''", "s Select[o1|o2] 1/1/1 = '' ! stale", "m Multi[x|y] xx 0/0 = ''"}, false},
      {"a children list is dropped", "form:opt:s", state::LoadOutcome{state::LoadChildren{{Json(1)}}},
       {"t Text = ''", "s Select[o1|o2] 1/1/1 = '' ! stale", "m Multi[x|y] xx 0/0 = ''"}, false},
      {"an answer that is no option list is dropped", "form:opt:s", value(R"({"options": [{"value": "a"}]})"),
       {"t Text = ''", "s Select[o1|o2] 1/1/1 = '' ! stale", "m Multi[x|y] xx 0/0 = ''"}, false},
  };
  for (const Case& c : cases) {
    state::AppState app = with_form(fields);
    // The time of the last tick, not the clock's: update reads no clock.
    app.now = forms::OptionsClock::time_point(std::chrono::hours(1));
    EXPECT_TRUE(update(app, state::msgs::OptionsLoaded{c.result, c.key}).empty()) << c.name;
    forms::FormState& form = form_of(app);
    EXPECT_EQ(testing::describe(form.fields), c.fields) << c.name;
    // At most one field is touched per answer, so finding the first one marked loaded is enough.
    const auto touched = std::find_if(form.fields.begin(), form.fields.end(),
                                      [](const forms::FormField& f) { return f.options_loaded; });
    EXPECT_EQ(touched != form.fields.end(), c.loaded) << c.name;
    if (touched != form.fields.end()) {
      // The freshness is measured from app.now, the last tick's time, giving one hour plus 30
      // seconds here.
      EXPECT_EQ(touched->options_fresh_until, app.now + std::chrono::seconds(30)) << c.name;
    }
    EXPECT_FALSE(app.status) << c.name;
    EXPECT_FALSE(app.progress_percent) << c.name;
  }
}

TEST(OptionsLoaded, WithoutAFormOnlyClearsTheStatus) {
  state::AppState app;
  app.status = "Refreshing options: s";
  EXPECT_TRUE(update(app, state::msgs::OptionsLoaded{kOptions, "form:opt:s"}).empty());
  EXPECT_FALSE(app.status);
}

}  // namespace
}  // namespace dyx::app
