/*
 * Drives FormWidget with scripted keys, pastes, ticks, wheel steps and clicks, then checks the
 * form state, the field descriptions, the emitted effects and the rendered rows. The form has one
 * row per field, followed by Save, Reset and Cancel. Enter edits or activates the current row.
 * Reaching a row whose options are missing or stale emits LoadOptions, and Reset and Cancel need a
 * second Enter to confirm. The helpers reduce each outcome to strings, so each case is a row in a
 * table.
 */
#include "forms/form_widget.hpp"

#include <gtest/gtest.h>

#include "support/forms.hpp"
#include "support/key_script.hpp"
#include "support/widget_screen.hpp"
#include "state/paste_notice.hpp"
#include "tui/buffer.hpp"

namespace dyx::forms {
namespace {

using namespace testing;
using Strings = std::vector<std::string>;
namespace fx = state::effects;

// Turns an effect into one comparable line: its kind and fields, with '-' for a missing unwrap, a
// trailing refresh marker and the toast level as a number; kinds not handled become 'other'.
std::string describe_effect(const state::Effect& effect) {
  return std::visit(
      [](const auto& e) -> std::string {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, fx::SubmitForm>) return "SubmitForm " + e.cmdline;
        if constexpr (std::is_same_v<E, fx::ShowToast>) {
          return "ShowToast " + e.text + " " + std::to_string(e.seconds) + " " +
                 std::to_string(static_cast<int>(e.level));
        }
        if constexpr (std::is_same_v<E, fx::ClearPane>) return e.pane_b ? "ClearPane B" : "ClearPane A";
        if constexpr (std::is_same_v<E, fx::LoadOptions>) {
          return "LoadOptions " + e.field + " " + e.command + " " + e.unwrap.value_or("-") +
                 (e.refresh ? " refresh" : "");
        }
        return "other";
      },
      effect);
}

// The form's own state in one line: the row, the flags, the pending confirmation and the message.
std::string summary(const FormState& form) {
  std::string out = "row " + std::to_string(form.selected);
  if (form.editing) out += " editing";
  if (form.dirty) out += " dirty";
  if (form.pending_confirm == Confirm::Reset) out += " confirm reset";
  if (form.pending_confirm == Confirm::Cancel) out += " confirm cancel";
  if (form.message) out += " '" + *form.message + "'";
  return out;
}

// What play returns: the summary line, one describe line per field and the effects in the order
// the keys produced them.
struct Outcome {
  std::string state;
  Strings fields;
  Strings effects;
};

// Sends each key of the script to on_key with no modifiers and collects every key's effects; the
// widget keeps its state between calls, so a test may play several scripts in turn.
Outcome play(FormWidget& widget, std::string_view script) {
  Strings effects;
  for (const tui::KeyCode key : key_script(script)) {
    for (const state::Effect& e : widget.on_key({key, {}}).effects) effects.push_back(describe_effect(e));
  }
  return {summary(widget.form()), describe(widget.form().fields), effects};
}

// Gives a field the options command app list, which LoadOptions lines report, and an optional
// unwrap string.
FormField with_options(FormField f, std::optional<std::string> unwrap = std::nullopt) {
  f.options_cmd = "app list";
  f.unwrap = std::move(unwrap);
  return f;
}

// Loaded options, fresh until an hour after the clock's start.
const OptionsClock::time_point kFreshUntil = OptionsClock::time_point(std::chrono::hours(1));

// Marks the options as loaded and fresh until kFreshUntil, so moving onto the field fetches
// nothing while the ticks stay at or before that time.
FormField loaded(FormField f) {
  f.options_loaded = true;
  f.options_fresh_until = kFreshUntil;
  return f;
}

// One table row: the starting fields and row, the key script, then the expected summary, field
// lines and effect lines, with no effects by default.
struct Case {
  std::string name;
  std::vector<FormField> fields;
  size_t selected;
  std::string keys;
  std::string state;
  Strings fields_after;
  Strings effects = {};
};

void run_cases(const std::vector<Case>& cases) {
  // Each case gets a new widget, so no state carries over between rows.
  for (const Case& c : cases) {
    FormState form = form_of(c.fields);
    form.selected = c.selected;
    FormWidget widget(std::move(form));
    const Outcome got = play(widget, c.keys);
    EXPECT_EQ(got.state, c.state) << c.name;
    EXPECT_EQ(got.fields, c.fields_after) << c.name;
    EXPECT_EQ(got.effects, c.effects) << c.name;
  }
}

TEST(FormWidgetKeys, MovesBetweenRows) {
  const std::vector<FormField> two = {text("a"), text("b")};
  // With two fields, rows 2 to 4 are Save, Reset and Cancel: Up and Down stop at the ends, and
  // Left and Right move only among the buttons.
  run_cases({
      {"up from the first field stays", two, 0, "{U}", "row 0", {"a Text = ''", "b Text = ''"}},
      {"down to the buttons and no further", two, 0, "{D}{D}{D}{D}{D}", "row 4", {"a Text = ''", "b Text = ''"}},
      {"right walks the buttons", two, 2, "{R}{R}{R}", "row 4", {"a Text = ''", "b Text = ''"}},
      {"left walks them back", two, 4, "{L}{L}{L}", "row 2", {"a Text = ''", "b Text = ''"}},
      {"left and right on a text field do nothing", two, 0, "{L}{R}", "row 0", {"a Text = ''", "b Text = ''"}},
      {"unknown keys do nothing", two, 0, "{HOME}{TAB}{PGDN}", "row 0", {"a Text = ''", "b Text = ''"}},
  });
}

TEST(FormWidgetKeys, FetchesOptionsWhenMovingOntoAChoiceField) {
  // Moving Down onto or among the buttons checks the last field again each time, and nothing
  // answered the first fetch, so it repeats; moving Up among them checks nothing. r and R reload
  // with refresh, here from the Reset row for the only field. On a changed form, r refreshes each
  // field with a command, loaded or not, and shows a three-second toast; with no such field,
  // nothing happens.
  run_cases({
      {"moving onto a field that never loaded", {text("a"), with_options(select("s", {}), "rows")}, 0, "{D}",
       "row 1", {"a Text = ''", "s Select[] 0/0/0 = '' cmd app list unwrap rows"},
       {"LoadOptions s app list rows"}},
      {"moving onto the buttons checks the last field", {with_options(select("s", {}))}, 0, "{D}{D}", "row 2",
       {"s Select[] 0/0/0 = '' cmd app list"}, {"LoadOptions s app list -", "LoadOptions s app list -"}},
      {"moving up among the buttons checks no field", {with_options(select("s", {}))}, 3, "{U}{U}", "row 1",
       {"s Select[] 0/0/0 = '' cmd app list"}},
      {"fresh options are not fetched", {text("a"), loaded(with_options(select("s", {})))}, 0, "{D}{U}{D}", "row 1",
       {"a Text = ''", "s Select[] 0/0/0 = '' cmd app list"}},
      {"Enter checks too", {with_options(multi("m", {}))}, 0, "{CR}", "row 0 editing",
       {"m Multi[] 0/0 = '' cmd app list"}, {"LoadOptions m app list -"}},
      {"r reloads the current field", {loaded(with_options(select("s", {})))}, 2, "rR", "row 2",
       {"s Select[] 0/0/0 = '' cmd app list"}, {"LoadOptions s app list - refresh", "LoadOptions s app list - refresh"}},
      {"r without a command does nothing", {text("a")}, 0, "r", "row 0", {"a Text = ''"}},
      {"r on a changed form reloads every option list, never the form", {text("a"), with_options(select("s", {})),
       loaded(with_options(multi("m", {})))}, 0, "{CR}x{CR}r", "row 0 dirty",
       {"a Text = 'x'", "s Select[] 0/0/0 = '' cmd app list", "m Multi[] 0/0 = '' cmd app list"},
       {"LoadOptions s app list - refresh", "LoadOptions m app list - refresh",
        "ShowToast Form has changes: only its option lists are refreshed 3 0"}},
      {"r on a changed form without option lists is not the form's", {text("a")}, 0, "{CR}x{CR}R", "row 0 dirty",
       {"a Text = 'x'"}},
  });
}

// Options age by the time the ticks bring: the form reads no clock.
TEST(FormWidgetKeys, OptionsGoStaleWhenATickPassesTheirTime) {
  FormWidget widget(form_of({text("a"), loaded(with_options(select("s", {})))}));
  // take accepts the tick, and a tick exactly at kFreshUntil still counts as fresh; one second
  // later, the next move onto s fetches.
  EXPECT_TRUE(widget.take(state::widget_msgs::Tick{kFreshUntil}));
  EXPECT_EQ(play(widget, "{D}{U}").effects, Strings{}) << "fresh until then";
  EXPECT_TRUE(widget.take(state::widget_msgs::Tick{kFreshUntil + std::chrono::seconds(1)}));
  EXPECT_EQ(play(widget, "{D}").effects, Strings{"LoadOptions s app list -"});

  // A FieldOptions message for s loads x, so moving back onto s fetches nothing despite the
  // earlier late tick.
  EXPECT_TRUE(widget.take(state::widget_msgs::FieldOptions{"s", {"x"}, {"x"}, std::nullopt}));
  EXPECT_EQ(play(widget, "{U}{D}").effects, Strings{}) << "options without an end stay fresh";
}

TEST(FormWidgetKeys, EditsTextNumbersAndLists) {
  const kinds::Number integer{{}, {}, {}, true, false, false};
  const kinds::Number bounded{{}, 5, {}, true, false, true};
  // Enter opens a text row and a second Enter leaves it. Typed characters are appended, Backspace
  // takes one character (é counts as one), and dirty compares the text with the snapshot, not the
  // keystrokes. Number rows filter keys: a minus only at the start, one point and none for
  // integers. Up on 5 under an exclusive maximum of 5 ends at 4, and two Downs on text that is no
  // number give -0.2. In lists, Enter adds ', ' unless the text is blank or ends in a comma, and
  // Backspace right after a separator takes the whole item with it.
  run_cases({
      {"enter, type, enter", {text("a", "x")}, 0, "{CR}yé q{CR}", "row 0 dirty", {"a Text = 'xyé q'"}},
      {"backspace removes a character", {text("a", "xé")}, 0, "{CR}{BS}", "row 0 editing dirty", {"a Text = 'x'"}},
      {"typing outside editing does nothing", {text("a", "x")}, 0, "yz{BS}", "row 0", {"a Text = 'x'"}},
      {"blank required text fails inline", {required(text("a", "x"))}, 0, "{CR}{BS}", "row 0 editing dirty",
       {"a Text * = '' ! This field is required"}},
      {"edited back is clean", {text("a", "x")}, 0, "{CR}y{BS}", "row 0 editing", {"a Text = 'x'"}},
      {"password", {field("p", kinds::Password{}, "")}, 0, "{CR}pw", "row 0 editing dirty", {"p Password = 'pw'"}},
      {"numbers take digits, a leading minus, one point", {number("n", "", kinds::Number{})}, 0,
       "{CR}-1-a.2.", "row 0 editing dirty", {"n Number(real) = '-1.2'"}},
      {"integers take no point", {number("n", "4", integer)}, 0, "{CR}.5", "row 0 editing dirty",
       {"n Number(int) = '45'"}},
      {"up steps below an exclusive maximum", {number("n", "5", bounded)}, 0, "{CR}{U}", "row 0 editing dirty",
       {"n Number(int, max 5, excl max) = '4'"}},
      {"down steps", {number("n", "abc", kinds::Number{})}, 0, "{CR}{D}{D}", "row 0 editing dirty",
       {"n Number(real) = '-0.2'"}},
      {"a boolean number is left alone", {field("n", kinds::Number{}, true)}, 0, "{CR}", "row 0", {"n Number(real) = on"}},
      {"lists: enter adds a separator", {list("l", "a")}, 0, "{CR}{CR}b{CR}{CR}", "row 0 editing dirty",
       {"l Array(string) = 'a, b, '"}},
      {"lists: no separator after a comma or on blank text", {list("l", " ")}, 0, "{CR}{CR}x,{CR}",
       "row 0 editing dirty", {"l Array(string) = ' x,'"}},
      {"lists: backspace after a separator takes the item", {list("l", "a, b, ")}, 0, "{CR}{BS}",
       "row 0 editing dirty", {"l Array(string) = 'a'"}},
      {"lists: backspace in an item takes a character", {list("l", "a, b")}, 0, "{CR}{BS}", "row 0 editing dirty",
       {"l Array(string) = 'a, '"}},
      {"esc leaves the field keeping the text", {text("a")}, 0, "{CR}x{ESC}", "row 0 dirty", {"a Text = 'x'"}},
  });
}

TEST(FormWidgetKeys, TogglesAndChooses) {
  std::vector<std::string> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back(std::to_string(i));
  // Enter flips a boolean without entering edit mode. On a select, Enter opens the list and moves
  // only its cursor; Enter, Left or Right commits the cursor, and Esc keeps the old choice. With
  // the list closed, Left and Right step the choice with wraparound, even from an index past the
  // end. The open list shows eight rows, so nine Downs over twelve values leave the offset at 2.
  // On a multi-select, Enter opens the list without toggling, while Space opens it and toggles the
  // cursor's row.
  run_cases({
      {"enter flips a check box", {boolean("b")}, 0, "{CR}", "row 0 dirty", {"b Bool = on"}},
      {"flipped back is clean", {boolean("b")}, 0, "{CR}{CR}", "row 0", {"b Bool = off"}},
      {"select: open, move, choose", {select("s", {"a", "b", "c"}, 1)}, 0, "{CR}{D}{D}{D}{CR}", "row 0 dirty",
       {"s Select[a|b|c] 2/2/0 = ''"}},
      {"select: up stops at the top", {select("s", {"a", "b"}, 1)}, 0, "{CR}{U}{U}{U}", "row 0 editing",
       {"s Select[a|b] 1/0/0 = ''"}},
      {"select: the list scrolls by eight rows", {select("s", twelve)}, 0, "{CR}{D}{D}{D}{D}{D}{D}{D}{D}{D}{U}",
       "row 0 editing", {"s Select[" + std::string("0|1|2|3|4|5|6|7|8|9|10|11") + "] 0/8/2 = ''"}},
      {"select: up above the window", {select("s", twelve)}, 0, "{CR}{D}{D}{D}{D}{D}{D}{D}{D}{D}{U}{U}{U}{U}{U}{U}{U}{U}",
       "row 0 editing", {"s Select[" + std::string("0|1|2|3|4|5|6|7|8|9|10|11") + "] 0/1/1 = ''"}},
      {"select: left or right commits the open list", {select("s", {"a", "b"})}, 0, "{CR}{D}{L}", "row 0 dirty",
       {"s Select[a|b] 1/1/0 = ''"}},
      {"select: esc keeps the old choice", {select("s", {"a", "b"})}, 0, "{CR}{D}{ESC}", "row 0",
       {"s Select[a|b] 0/1/0 = ''"}},
      {"select: left and right change the choice, wrapping", {select("s", {"a", "b", "c"})}, 0, "{L}", "row 0 dirty",
       {"s Select[a|b|c] 2/0/0 = ''"}},
      {"select: right wraps to the first", {select("s", {"a", "b"}, 1)}, 0, "{R}", "row 0 dirty",
       {"s Select[a|b] 0/0/0 = ''"}},
      {"select: from beyond the list", {select("s", {"a", "b"}, 7)}, 0, "{L}", "row 0 dirty",
       {"s Select[a|b] 1/0/0 = ''"}},
      {"select: no choices, nothing to change", {select("s", {})}, 0, "{L}{R}", "row 0", {"s Select[] 0/0/0 = ''"}},
      {"select: typing is ignored", {select("s", {"a"})}, 0, "{CR}xy", "row 0 editing", {"s Select[a] 0/0/0 = ''"}},
      {"multi: space toggles and opens", {multi("m", {"a", "b"})}, 0, " ", "row 0 editing dirty",
       {"m Multi[a|b] x. 0/0 = ''"}},
      {"multi: enter and space toggle the cursor's row", {multi("m", {"a", "b"})}, 0, "{CR}{D}{CR}{U} x",
       "row 0 editing dirty", {"m Multi[a|b] xx 0/0 = ''"}},
      {"multi: esc closes", {multi("m", {"a", "b"})}, 0, "{CR}{CR}{ESC}", "row 0 dirty", {"m Multi[a|b] x. 0/0 = ''"}},
      {"bool: typing while editing is ignored", {boolean("b")}, 0, "x", "row 0", {"b Bool = off"}},
  });
}

TEST(FormWidgetKeys, SaveResetAndCancel) {
  const std::vector<FormField> one = {text("name", "Ann")};
  // Save validates, then either emits SubmitForm with the fields as options or shows the errors.
  // Reset does nothing on a clean form; otherwise the first Enter arms it and the second restores
  // the snapshot with a two-second toast. Cancel always asks, and confirming it emits ClearPane B
  // while the prompt message stays. Esc disarms, and moving to Cancel drops an armed Reset, so
  // Enter there arms Cancel.
  run_cases({
      {"save submits a valid form", one, 1, "{CR}", "row 1", {"name Text = 'Ann'"}, {"SubmitForm app save --name Ann"}},
      {"save on an invalid form shows the errors", {required(text("name"))}, 1, "{CR}",
       "row 1 'Please fix the highlighted errors'", {"name Text * = '' ! This field is required"}},
      {"reset on a clean form does nothing", one, 2, "{CR}", "row 2", {"name Text = 'Ann'"}},
      {"reset asks first", one, 0, "{CR}x{CR}{D}{D}{CR}", "row 2 dirty confirm reset "
       "'Press Enter to confirm Reset • Esc to cancel'", {"name Text = 'Annx'"}},
      {"reset confirmed", one, 0, "{CR}x{CR}{D}{D}{CR}{CR}", "row 2 'Reset to defaults'", {"name Text = 'Ann'"},
       {"ShowToast Reset 2 0"}},
      {"esc drops the confirmation", one, 0, "{CR}x{CR}{D}{D}{CR}{ESC}{CR}",
       "row 2 dirty confirm reset 'Press Enter to confirm Reset • Esc to cancel'", {"name Text = 'Annx'"}},
      {"cancel asks first", one, 3, "{CR}", "row 3 confirm cancel 'Press Enter to confirm Cancel • Esc to stay'",
       {"name Text = 'Ann'"}},
      {"cancel confirmed", one, 3, "{CR}{CR}", "row 3 'Press Enter to confirm Cancel • Esc to stay'",
       {"name Text = 'Ann'"}, {"ClearPane B"}},
      {"enter, esc, enter asks again", one, 3, "{CR}{ESC}{CR}",
       "row 3 confirm cancel 'Press Enter to confirm Cancel • Esc to stay'", {"name Text = 'Ann'"}},
      {"an armed reset gives way to cancel", one, 0, "{CR}x{CR}{D}{D}{CR}{R}{CR}",
       "row 3 dirty confirm cancel 'Press Enter to confirm Cancel • Esc to stay'", {"name Text = 'Annx'"}},
      {"then cancel is confirmed", one, 0, "{CR}x{CR}{D}{D}{CR}{R}{CR}{CR}",
       "row 3 dirty 'Press Enter to confirm Cancel • Esc to stay'", {"name Text = 'Annx'"}, {"ClearPane B"}},
  });
  // A form built without a submit command ignores Enter on Save.
  FormWidget no_submit(form_of({text("a", "x")}, std::nullopt));
  no_submit.form().selected = 1;
  EXPECT_TRUE(no_submit.on_key({tui::KeyCode::of(tui::KeyCode::Kind::Enter), {}}).effects.empty());

  FormWidget running(form_of({text("a", "x")}));
  running.form().selected = 1;
  // While submitting is set, Save emits nothing, however often Enter is pressed.
  running.form().submitting = true;
  EXPECT_EQ(play(running, "{CR}{CR}").effects, Strings{}) << "one submit at a time";
}

TEST(FormWidgetKeys, MultiLineFieldsEditInTheirEditor) {
  // A text area edits in a separate editor, looked up by field name: keys go to the editor, the
  // field keeps its text until commit_textarea copies the editor's text back, and Esc drops the
  // edit.
  FormWidget widget(form_of({area("note", "one\ntwo"), text("t")}));
  ASSERT_NE(widget.editor("note"), nullptr);
  EXPECT_EQ(widget.editor("note")->text(), "one\ntwo");
  EXPECT_FALSE(widget.commit_textarea()) << "nothing open";

  // The editor opens at the end of two, where Down and Right have nowhere to go; Enter breaks the
  // line, then Up and Home put q at the start of two.
  Outcome got = play(widget, "{CR}{D}{R}{CR}x{U}{HOME}q");
  EXPECT_EQ(got.state, "row 0 editing");
  EXPECT_EQ(got.fields[0], "note TextArea(6) = 'one\ntwo'") << "the field waits for the commit";
  EXPECT_EQ(widget.editor("note")->text(), "one\nqtwo\nx");
  got = play(widget, "{ESC}");
  EXPECT_EQ(got.state, "row 0");
  EXPECT_EQ(got.fields[0], "note TextArea(6) = 'one\ntwo'") << "esc drops the edit";

  // The x and q of the dropped edit are gone.
  got = play(widget, "{CR} new");
  EXPECT_EQ(widget.editor("note")->text(), "one\ntwo new") << "a fresh editor from the field's text";
  EXPECT_TRUE(widget.commit_textarea());
  // An empty script only reads back the state after the commit.
  got = play(widget, "");
  EXPECT_EQ(got.state, "row 0 dirty");
  EXPECT_EQ(got.fields[0], "note TextArea(6) = 'one\ntwo new'");
}

// The editor opens at the end of the text, to add to it; Home and End go to the ends of the line.
TEST(FormWidgetKeys, TheEditorOpensAtTheEndAndHomeEndStayOnTheLine) {
  // Left at the start of a line goes to the end of the line above, which the last pair shows.
  const std::pair<const char*, const char*> cases[] = {
      {"{CR}X", "one\ntwoX"},         {"{CR}{HOME}X", "one\nXtwo"},    {"{CR}{U}{END}X", "oneX\ntwo"},
      {"{CR}{U}{HOME}X", "Xone\ntwo"}, {"{CR}{L}{END}X", "one\ntwoX"}, {"{CR}{HOME}{HOME}{L}X", "oneX\ntwo"},
  };
  for (const auto& [keys, text] : cases) {
    FormWidget widget(form_of({area("note", "one\ntwo")}));
    (void)play(widget, keys);
    EXPECT_EQ(widget.editor("note")->text(), text) << keys;
  }
  // An empty text still takes keys: End then x, then Home then y, gives yx.
  FormWidget empty(form_of({area("note", "")}));
  (void)play(empty, "{CR}{END}x{HOME}y");
  EXPECT_EQ(empty.editor("note")->text(), "yx");
}

TEST(FormWidgetKeys, APasteGoesIntoTheFieldBeingEdited) {
  struct PasteCase {
    std::string name;
    FormField field;
    std::string script;  // keys before the paste
    std::string pasted;
    std::string after;
    Strings effects;
  };
  // The toast a paste shows when it was cut at a line break: three seconds at level 0.
  const std::string cut = "ShowToast " + std::string(state::kPasteCutText) + " 3 0";
  // A one-line field keeps only the first line of a paste, dropping a single final break without a
  // toast. Control characters go and a tab becomes a blank, so of the escape sequence only the
  // escape byte is lost. A number keeps only the keys it would accept typed, and with no field
  // being edited the paste is dropped.
  const std::vector<PasteCase> cases = {
      {"one line into a text", text("a", "x"), "{CR}", "alice\nquit", "a Text = 'xalice'", {cut}},
      {"a final break drops nothing", text("a"), "{CR}", "bob\r\n", "a Text = 'bob'", {}},
      {"controls go, a tab is a blank", text("a"), "{CR}", "a\tb\x1b[201~", "a Text = 'a b[201~'", {}},
      {"a number keeps what it would accept typed", number("n", "", kinds::Number{}), "{CR}", "-1a.5.2",
       "n Number(real) = '-1.52'", {}},
      {"a list takes the line", list("l", "a, "), "{CR}", "b, c", "l Array(string) = 'a, b, c'", {}},
      {"dropped when no field is edited", text("a", "x"), "", "yz", "a Text = 'x'", {}},
  };
  for (const PasteCase& c : cases) {
    FormWidget widget(form_of({c.field}));
    (void)play(widget, c.script);
    Strings effects;
    for (const state::Effect& e : widget.paste(c.pasted).effects) effects.push_back(describe_effect(e));
    EXPECT_EQ(describe(widget.form().fields)[0], c.after) << c.name;
    EXPECT_EQ(effects, c.effects) << c.name;
  }

  FormWidget widget(form_of({area("note", "ab")}));
  (void)play(widget, "{CR}{L}");
  // In a text area the paste goes in at the cursor, one character in from the start, and CRLF
  // becomes a plain line break.
  EXPECT_TRUE(widget.paste("1\n2\r\n3").used);
  EXPECT_EQ(widget.editor("note")->text(), "a1\n2\n3b") << "the editor keeps the line breaks";
}

// The editor knows only lines; a text it was not asked to change keeps its line ends byte for byte.
TEST(FormWidgetKeys, AnUntouchedMultiLineFieldKeepsItsBytes) {
  const std::pair<const char*, const char*> cases[] = {
      {"{CR}", "line\r\nnext\n"},
      {"{CR}x{BS}", "line\r\nnext\n"},
      {"{CR}x", "line\nnextx"},
  };
  for (const auto& [keys, after] : cases) {
    FormWidget widget(form_of({area("note", "line\r\nnext\n")}));
    (void)play(widget, keys);
    // commit_textarea reports true even when nothing changed. An untouched text, or one whose edit
    // Backspace undid, keeps its CRLF and final break; after a real edit, the text comes back with
    // plain breaks and no final break.
    EXPECT_TRUE(widget.commit_textarea()) << keys;
    EXPECT_EQ(widget.form().fields[0].text() ? *widget.form().fields[0].text() : "", after) << keys;
    // dirty is set only when the bytes differ from the starting text.
    EXPECT_EQ(widget.form().dirty, std::string(after) != "line\r\nnext\n") << keys;
  }
}

TEST(FormWidget, RendersTheFormAndThePopUpEditor) {
  FormWidget widget(form_of({area("note", "l1\nl2"), text("t", "v")}));
  // Draws into a new 30x12 buffer each time; the tick's parity decides whether the caret is drawn.
  const auto render = [&](uint64_t tick) {
    tui::Buffer buffer(tui::Rect{0, 0, 30, 12});
    tui::Frame frame(buffer);
    widget.render(frame, buffer.area(), true, tick);
    return buffer.lines();
  };
  (void)widget.on_key({tui::KeyCode::of(tui::KeyCode::Kind::Down), {}});
  (void)widget.on_key({tui::KeyCode::of(tui::KeyCode::Kind::Enter), {}});
  EXPECT_EQ(render(0)[4], "│› t: v▏                     │") << "even ticks show the caret";
  EXPECT_EQ(render(1)[4], "│› t: v                      │");
  (void)widget.on_key({tui::KeyCode::of(tui::KeyCode::Kind::Enter), {}});
  (void)widget.on_key({tui::KeyCode::of(tui::KeyCode::Kind::Up), {}});
  (void)widget.on_key({tui::KeyCode::of(tui::KeyCode::Kind::Enter), {}});
  EXPECT_EQ(render(0), (Strings{
                           "┌Form — editing──────────────┐",
                           "│› ┌Editing: note — Ctrl+S┐  │",
                           "│  │l1                    │  │",
                           "│  │l2                    │  │",
                           "│  │                      │  │",
                           "│  │                      │  │",
                           "│  │                      │  │",
                           "│  │                      │  │",
                           "│  └──────────────────────┘  │",
                           "│                            │",
                           "│                            │",
                           "└────────────────────────────┘",
                       }));
}

// The rows inside the box as drawn in 30x10, without the border and the blanks around them.
Strings shown(FormWidget& widget) {
  WidgetScreen screen(30, 10);
  const Strings rows = screen.draw(widget);
  Strings inner;
  for (size_t y = 1; y + 1 < rows.size(); ++y) {
    // The border character takes several bytes in UTF-8, so its byte length is cut from each end.
    std::string row = rows[y].substr(std::string_view("│").size());
    row.resize(row.size() - std::string_view("│").size());
    const size_t begin = row.find_first_not_of(' ');
    // An all-blank row becomes an empty string.
    inner.push_back(begin == std::string::npos ? "" : row.substr(begin, row.find_last_not_of(' ') - begin + 1));
  }
  return inner;
}

// The wheel moves the window of a form taller than its box and leaves the focus where it is, even out of view;
// a click finds the row drawn under it, and a key brings the focus back into view.
TEST(FormWidget, TheWheelScrollsTheWindowWithoutMovingTheFocus) {
  std::vector<FormField> fields;
  for (int i = 0; i < 20; ++i) fields.push_back(text("f" + std::to_string(i)));
  FormWidget widget(form_of(std::move(fields)));
  // Twenty field rows overflow the eight inner rows, so the last one becomes the marker.
  EXPECT_EQ(shown(widget), (Strings{"› f0:", "f1:", "f2:", "f3:", "f4:", "f5:", "f6:", "↓ more below"}));

  (void)widget.wheel(3);
  // Scrolling three steps shows f3 to f8, with a marker at each end that has hidden rows.
  EXPECT_EQ(shown(widget), (Strings{"↑ more above", "f3:", "f4:", "f5:", "f6:", "f7:", "f8:", "↓ more below"}));
  EXPECT_EQ(summary(widget.form()), "row 0");
  (void)widget.wheel(-3);
  EXPECT_EQ(shown(widget)[0], "› f0:") << "back at the top";
  (void)widget.wheel(100);
  // A large step stops where the buttons row comes last, leaving one blank row above it.
  EXPECT_EQ(shown(widget), (Strings{"↑ more above", "f15:", "f16:", "f17:", "f18:", "f19:", "",
                                    "[ Save ]  Reset  Cancel"}))
      << "no further than the end";

  (void)widget.on_key({tui::KeyCode::of(tui::KeyCode::Kind::Down), {}});
  // Down moves the focus from f0 to f1, and the window then starts just above f1.
  EXPECT_EQ(shown(widget), (Strings{"↑ more above", "› f1:", "f2:", "f3:", "f4:", "f5:", "f6:", "↓ more below"}))
      << "a key shows the focus again";

  (void)widget.wheel(3);
  EXPECT_EQ(shown(widget)[3], "f6:");
  // click takes the drawn area, a column and a screen row: screen row 4 is inner row 3, which now
  // shows f6.
  EXPECT_TRUE(widget.click(tui::Rect{0, 0, 30, 10}, 5, 4).used);
  EXPECT_EQ(summary(widget.form()), "row 6") << "the row drawn under the click";
  EXPECT_EQ(shown(widget)[3], "› f6:") << "the window stays where the click was";
}

}  // namespace
}  // namespace dyx::forms
