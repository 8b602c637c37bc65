/*
 * Checks the form snapshot. capture_initial records, by field name, each field's value, a select's
 * chosen value and a multi-select's checked values, then clears dirty. compute_dirty compares the
 * live fields with that record and stores its answer in form.dirty. reset_to_initial puts the
 * recorded values back, clears errors and sets a message. Choices are matched by value, so a list
 * reloaded in another order still counts as unchanged.
 */
#include "forms/form_snapshot.hpp"

#include <gtest/gtest.h>

#include "support/forms.hpp"

namespace dyx::forms {
namespace {

using namespace testing;

// Builds a form and snapshots it at once, so each test starts clean against its own fields.
FormState captured(std::vector<FormField> fields) {
  FormState form = form_of(std::move(fields));
  capture_initial(form);
  return form;
}

TEST(FormSnapshot, TakesValuesAndChoicesByValue) {
  // Index 4 over a single value names no value, so nothing is recorded for it.
  FormField shrunk = select("s", {"a"}, 4);
  FormState form = captured({text("t", "x"), boolean("b", true), select("s", {"a", "b"}, 1),
                             multi("m", {"a", "b", "c"}, {true, false, true}), shrunk});
  // Setting dirty before a second capture shows that capturing clears the flag.
  form.dirty = true;
  capture_initial(form);
  ASSERT_EQ(form.initial.size(), 5u);
  EXPECT_EQ(form.initial[0].value, FieldValue("x"));
  EXPECT_EQ(form.initial[1].value, FieldValue(true));
  EXPECT_EQ(form.initial[2].selected_value, "b");
  EXPECT_EQ(form.initial[3].checked_values, (std::vector<std::string>{"a", "c"}));
  // A multi-select records only its checks and a text field records none, so each kind keeps just
  // its own part.
  EXPECT_FALSE(form.initial[3].selected_value);
  EXPECT_FALSE(form.initial[4].selected_value) << "a choice beyond the values";
  EXPECT_FALSE(form.initial[0].checked_values);
  EXPECT_FALSE(form.dirty);
}

TEST(FormSnapshot, DirtyComparesEachKindItsOwnWay) {
  struct Case {
    std::string name;
    std::function<void(FormState&)> change;
    bool dirty;
  };
  // Every case starts from t = x, b = true, s on b and m with a and c checked. Replacing s with
  // labels B, A over values b, a at index 0 still chooses b and stays clean, while index 9 chooses
  // nothing and differs.
  const std::vector<Case> cases = {
      {"nothing", [](FormState&) {}, false},
      {"text edited", [](FormState& f) { f.fields[0].value = "y"; }, true},
      {"text edited back", [](FormState& f) { f.fields[0].value = "x"; }, false},
      {"text became a boolean", [](FormState& f) { f.fields[0].value = false; }, true},
      {"bool flipped", [](FormState& f) { f.fields[1].value = false; }, true},
      {"choice moved", [](FormState& f) { f.fields[2].as<kinds::Select>()->selected = 0; }, true},
      {"choice list replaced, same value", [](FormState& f) {
         *f.fields[2].as<kinds::Select>() = kinds::Select{{"B", "A"}, {"b", "a"}, 0};
       }, false},
      {"choice beyond the values", [](FormState& f) { f.fields[2].as<kinds::Select>()->selected = 9; }, true},
      {"a check set", [](FormState& f) { f.fields[3].as<kinds::MultiSelect>()->checked[1] = true; }, true},
      {"a flag beyond the values is ignored", [](FormState& f) {
         // The extra flag has no value to name, so the checked values are still a and c.
         f.fields[3].as<kinds::MultiSelect>()->checked.push_back(true);
       }, false},
      {"field without a snapshot", [](FormState& f) { f.fields.push_back(text("new", "v")); }, false},
      {"the first snapshot of a name counts", [](FormState& f) {
         // A second record for t with another value is ignored: only the first record for a name
         // is compared.
         f.initial.push_back(FieldInitial{"t", std::string("other"), {}, {}});
       }, false},
  };
  for (const Case& c : cases) {
    FormState form = captured({text("t", "x"), boolean("b", true), select("s", {"a", "b"}, 1),
                               multi("m", {"a", "b", "c"}, {true, false, true})});
    c.change(form);
    // Both the return value and the stored flag must agree with the case.
    EXPECT_EQ(compute_dirty(form), c.dirty) << c.name;
    EXPECT_EQ(form.dirty, c.dirty) << c.name;
  }
}

TEST(FormSnapshot, ResetRestoresValuesChoicesAndClearsErrors) {
  FormState form = captured({text("t", "x"), select("s", {"a", "b", "c"}, 1), multi("m", {"a", "b", "c"}, {true}),
                             boolean("b", false)});
  form.fields[0].value = "changed";
  form.fields[0].error = "bad";
  // s comes back as c, b, a, so reset must find b by value at index 1 and bring the cursor and
  // offset back to the chosen row and the top.
  auto& s = *form.fields[1].as<kinds::Select>();
  s = kinds::Select{{"C", "B", "A"}, {"c", "b", "a"}, 2, {.offset = 1, .selected = 2}};  // reloaded in another order
  auto& m = *form.fields[2].as<kinds::MultiSelect>();
  // m now checks b and c with its cursor and offset at 2; reset restores the single check on a and
  // brings both back to 0.
  m.checked = {false, true, true};
  m.list.selected = m.list.offset = 2;
  form.fields[3].value = true;
  // A field added after the snapshot has nothing to restore and keeps its value.
  form.fields.push_back(text("extra", "kept"));
  EXPECT_FALSE(reset_to_initial(form));
  EXPECT_EQ(describe(form.fields), (std::vector<std::string>{
                                       "t Text = 'x'",
                                       "s Select[C|B|A = c|b|a] 1/1/0 = ''",
                                       "m Multi[a|b|c] x.. 0/0 = ''",
                                       "b Bool = off",
                                       "extra Text = 'kept'",
                                   }));
  EXPECT_EQ(form.message, "Reset to defaults");
}

TEST(FormSnapshot, ResetKeepsAChoiceWhoseValueIsGoneAndEndsClean) {
  // The reloaded select no longer holds b, so reset leaves index 2 chosen and puts the cursor on
  // it; the multi-select loses its record of checks, and reset then leaves nothing checked.
  FormState form = captured({select("s", {"a", "b"}, 1), multi("m", {"a"}, {true})});
  *form.fields[0].as<kinds::Select>() = kinds::Select{{"x", "y", "z"}, {"x", "y", "z"}, 2};
  form.initial[1].checked_values.reset();
  EXPECT_FALSE(reset_to_initial(form));
  EXPECT_FALSE(compute_dirty(form));
  EXPECT_EQ(describe(form.fields), (std::vector<std::string>{"s Select[x|y|z] 2/2/0 = ''", "m Multi[a] . 0/0 = ''"}));
}

}  // namespace
}  // namespace dyx::forms
