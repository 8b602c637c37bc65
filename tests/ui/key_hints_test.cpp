/*
 * Tests that the footer's key hints match what the keys actually do in each screen state. Helpers
 * build an `AppState`: a panel holding a widget or a form, a bare view, or a form set up through
 * `FormSetup`. `contexts()` holds one builder per `KeyContext`. Each test reads the footer through
 * `key_hints` or by drawing the screen and parsing its last row. It then presses the named keys
 * through `press_key` and compares the returned `KeyResult` hint, message or effects with what the
 * footer promised. Builders are functions, so each key press starts from an untouched state.
 */
#include "ui/key_hints.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "support/forms.hpp"
#include "tui/buffer.hpp"
#include "ui/key_table.hpp"
#include "ui/screen.hpp"
#include "panes/new_panel.hpp"
#include "forms/form_snapshot.hpp"
#include "forms/form_widget.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/loading.hpp"
#include "widgets/markdown.hpp"
#include "widgets/menu.hpp"
#include "widgets/panel.hpp"
#include "widgets/watchdog.hpp"

namespace dyx::ui {
namespace {

using namespace testing;
using state::KeyContext;
using Kind = tui::KeyCode::Kind;

// Expected footers for the menu view, the panel's list while the pane is unfocused, a full-screen
// text view, and a text widget in a focused pane (which adds the Tab hint).
const std::string kMenu = "↑/↓ select • Enter open • r refresh • esc back • q quit";
const std::string kPanelList = "↑/↓ select • Enter open • r refresh • Tab to the pane • esc back • q quit";
const std::string kText = "↑/↓ scroll • PgUp/PgDn • Home/End • w wrap • esc back • q quit";
const std::string kPaneText = "↑/↓ scroll • PgUp/PgDn • Home/End • w wrap • Tab to the menu • esc back • q quit";

// A field with an `options_cmd` is what makes "r refresh" appear in the cases below; without it
// that hint is absent.
forms::FormField with_options(forms::FormField f) {
  f.options_cmd = "app list";
  return f;
}

// A single menu entry is enough for a panel. `DiscardQuestion` reads `menu[0]`, so the config must
// not be empty.
model::AppConfig one_entry() {
  model::AppConfig config;
  config.menu.emplace_back();
  config.menu.back().id = "a";
  config.menu.back().title = "A";
  return config;
}

// `focused` sets `pane_focus`: true sends keys to the pane widget, false to the list beside it.
// The widget may be null; the `Menu` and `Pane` contexts pass `nullptr`.
state::AppState with_pane(std::unique_ptr<state::Widget> widget, bool focused = true) {
  state::AppState app;
  app.config = one_entry();
  app.view = state::View::Panel;
  app.pane_focus = focused;
  app.panel = panes::new_panel();
  app.panel->content = std::move(widget);
  return app;
}

// `selected` may point past the last field. In the cases here, with one field, index 1 is "on a
// button", and index 2 while editing gives the button's edit hint.
state::AppState with_form(std::vector<forms::FormField> fields, size_t selected, bool editing,
                          forms::Confirm question = forms::Confirm::None) {
  FormState form = form_of(std::move(fields));
  form.selected = selected;
  form.editing = editing;
  form.pending_confirm = question;
  return with_pane(std::make_unique<forms::FormWidget>(std::move(form)));
}

TEST(KeyHints, FollowTheViewAndTheForm) {
  struct Case {
    std::string name;
    std::vector<forms::FormField> fields;  // empty: a viewer
    size_t selected;
    bool editing;
    std::string hint;
  };
  // Each case puts the focus on one kind of field or button, editing or not, and gives the exact
  // footer text expected in the focused pane.
  const std::vector<Case> cases = {
      {"a viewer", {}, 0, false, kPaneText},
      {"editing a text area", {area("a", "")}, 0, true, "Type • Enter newline • Ctrl+S save • esc cancel"},
      {"editing a choice", {select("s", {})}, 0, true, "↑/↓ move • Enter select • ←/→ commit • esc exit edit"},
      {"editing choices", {multi("m", {})}, 0, true, "↑/↓ move • Space/Enter toggle • esc exit edit"},
      {"editing text", {text("t")}, 0, true, "Type • Enter finish • esc exit edit"},
      {"editing a number", {number("n", "1")}, 0, true, "Type • ↑/↓ step • Enter finish • esc exit edit"},
      {"editing a list", {list("l", "a")}, 0, true, "Type • Enter next item • esc exit edit"},
      {"editing on a button", {text("t")}, 2, true, "esc exit edit"},
      {"on a text area", {area("a", "")}, 0, false,
       "↑/↓ select field • Enter edit • Tab to the menu • esc back • q quit"},
      {"on a text area with options", {with_options(area("a", ""))}, 0, false,
       "↑/↓ select field • Enter edit • r refresh • Tab to the menu • esc back • q quit"},
      {"on a choice", {select("s", {})}, 0, false,
       "↑/↓ select field • Enter edit • ←/→ change • s submit • Tab to the menu • esc back • q quit"},
      {"on a choice with options", {with_options(select("s", {}))}, 0, false,
       "↑/↓ select field • Enter edit • ←/→ change • r refresh • s submit • Tab to the menu • esc back • q quit"},
      {"on a check box", {boolean("b")}, 0, false,
       "↑/↓ select field • Enter edit • s submit • Tab to the menu • esc back • q quit"},
      {"on choices with options", {with_options(multi("m", {}))}, 0, false,
       "↑/↓ select field • Enter edit • r refresh • s submit • Tab to the menu • esc back • q quit"},
      {"on a button", {with_options(text("t"))}, 1, false,
       "↑/↓ select • Enter press • s submit • Tab to the menu • esc back • q quit"},
  };
  // One state per case is checked four times. Only `pane_focus` and then `view` change, so the
  // footer must follow the focus and the view rather than the widget inside the pane.
  for (const Case& c : cases) {
    state::AppState app;
    // An empty field list stands for a JSON viewer with empty text instead of a form.
    if (c.fields.empty()) {
      app = with_pane(widgets::JsonViewerWidget::from_text("B", ""));
    } else {
      app = with_form(c.fields, c.selected, c.editing);
    }
    EXPECT_EQ(key_hints(app).text, c.hint) << c.name;
    using Spare = std::vector<std::string>;
    // A viewer adds "/ search" to the spare hints and a form does not. While editing no spare
    // hints are offered at all.
    const Spare spare = c.fields.empty() ? Spare{"/ search", "y copy", "? help"} : Spare{"y copy", "? help"};
    EXPECT_EQ(key_hints(app).spare, c.editing ? Spare{} : spare) << c.name;
    // With the pane unfocused, the footer is the list's, whatever the pane holds.
    app.pane_focus = false;
    EXPECT_EQ(key_hints(app).text, kPanelList) << c.name << ": the list beside it has the keys";
    app.view = state::View::Menu;
    EXPECT_EQ(key_hints(app).text, kMenu) << c.name << " outside the panel view";
    app.view = state::View::Json;
    EXPECT_EQ(key_hints(app).text, kText) << c.name;
  }
}

// The key a hint names.
tui::KeyEvent key_named(const std::string& name) {
  // Maps the names used in hints to key codes. "Type" and "any key" both press the ordinary letter
  // 'k'. "Space" is the space character, not a special key kind.
  static const std::map<std::string, tui::KeyCode> kNamed = {
      {"↑", tui::KeyCode::of(Kind::Up)},        {"↓", tui::KeyCode::of(Kind::Down)},
      {"←", tui::KeyCode::of(Kind::Left)},      {"→", tui::KeyCode::of(Kind::Right)},
      {"PgUp", tui::KeyCode::of(Kind::PageUp)}, {"PgDn", tui::KeyCode::of(Kind::PageDown)},
      {"Home", tui::KeyCode::of(Kind::Home)},   {"End", tui::KeyCode::of(Kind::End)},
      {"Enter", tui::KeyCode::of(Kind::Enter)}, {"esc", tui::KeyCode::of(Kind::Esc)},
      {"Tab", tui::KeyCode::of(Kind::Tab)},     {"Space", tui::KeyCode::character(U' ')},
      {"Type", tui::KeyCode::character(U'k')},  {"any key", tui::KeyCode::character(U'k')},
  };
  // Ctrl+S is the only combined name; it is built as 's' with the modifier flags set for it here.
  if (name == "Ctrl+S") return tui::KeyEvent{tui::KeyCode::character(U's'), tui::Modifiers{false, true, false}};
  if (auto found = kNamed.find(name); found != kNamed.end()) return tui::KeyEvent{found->second, {}};
  // Any other name must be a single byte such as "s", "q", "/" or "?". A multi-byte arrow missing
  // from the map would fail this size check instead of being guessed.
  EXPECT_EQ(name.size(), 1u) << "unknown key name " << name;
  return tui::KeyEvent{tui::KeyCode::character(char32_t(name[0])), {}};
}

// The hints of the footer as drawn: the last row, after the focus label.
std::vector<std::string> drawn_hints(state::AppState& app) {
  // A 120×30 buffer, so the footer is row 29, the last one.
  tui::Buffer buffer(tui::Rect{0, 0, 120, 30});
  tui::Frame frame(buffer);
  draw_screen(frame, app);
  std::string row = buffer.row_text(29);
  // Trims trailing padding. On an all-space row `find_last_not_of` gives npos, and npos+1 wraps to
  // 0, so the row becomes empty.
  row.erase(row.find_last_not_of(' ') + 1);
  // Drops the focus label: everything up to and including the last "  |  ", whose length is 5.
  if (const size_t bar = row.rfind("  |  "); bar != std::string::npos) row.erase(0, bar + 5);
  std::vector<std::string> hints;
  // Splits on " •", which is 5 bytes in UTF-8. For "a • b" (7 bytes), `end`=1 gives "a" and
  // `start`=6, then `end`=7 gives "b" and the loop stops. `start <= size` means an empty row
  // yields one empty hint.
  for (size_t start = 0; start <= row.size();) {
    const size_t end = std::min(row.find(" • ", start), row.size());
    hints.push_back(row.substr(start, end - start));
    start = end + std::string(" • ").size();
  }
  return hints;
}

// Every context of the key table, as the user meets it. Each builds a fresh state, since pressing a key may
// change it.
const std::vector<std::pair<KeyContext, std::function<state::AppState()>>>& contexts() {
  using forms::Confirm;
  // Built once and kept. Each entry pairs the context the state should reach with a builder, so
  // every key press can start from a fresh state.
  static const std::vector<std::pair<KeyContext, std::function<state::AppState()>>> kContexts = {
      {KeyContext::Menu,
       [] {
         // The menu context is reached from a panel state by switching the view back to `Menu`.
         state::AppState app = with_pane(nullptr, false);
         app.view = state::View::Menu;
         return app;
       }},
      {KeyContext::PanelList, [] { return with_pane(widgets::JsonViewerWidget::from_text("B", "x"), false); }},
      {KeyContext::Output,
       [] {
         state::AppState app;
         app.view = state::View::Json;
         return app;
       }},
      {KeyContext::CommandLog,
       [] {
         state::AppState app;
         app.view = state::View::CommandLog;
         app.command_log.emplace();
         return app;
       }},
      {KeyContext::CommandDetails,
       [] {
         state::AppState app;
         app.view = state::View::CommandLog;
         // A command log that also has details open is expected to be the `CommandDetails`
         // context, not `CommandLog`.
         app.command_log.emplace().details.emplace();
         return app;
       }},
      {KeyContext::Pane, [] { return with_pane(nullptr); }},
      {KeyContext::Help,
       [] {
         state::AppState app;
         // The help overlay on an otherwise default state.
         app.help_open = true;
         return app;
       }},
      {KeyContext::TextView, [] { return with_pane(widgets::MarkdownWidget::from_text("M", "# x")); }},
      {KeyContext::Watchdog, [] { return with_pane(widgets::WatchdogWidget::create({}, {})); }},
      {KeyContext::Loading, [] { return with_pane(widgets::LoadingWidget::titled("B")); }},
      {KeyContext::PaneMenu,
       [] { return with_pane(widgets::MenuWidget::create("M", one_entry())); }},
      {KeyContext::NestedPanel,
       [] { return with_pane(widgets::PanelWidget::from_panel_state({})); }},
      {KeyContext::FormField, [] { return with_form({with_options(multi("m", {"a"}))}, 0, false); }},
      {KeyContext::FormChoice, [] { return with_form({with_options(select("s", {"a"}))}, 0, false); }},
      {KeyContext::FormTextArea, [] { return with_form({with_options(area("a", "x"))}, 0, false); }},
      {KeyContext::FormButton, [] { return with_form({text("t", "x")}, 3, false); }},
      {KeyContext::FormConfirm, [] { return with_form({text("t", "x")}, 3, false, Confirm::Cancel); }},
      {KeyContext::DiscardQuestion,
       [] {
         // A held menu choice over an unfocused panel list is expected to yield the discard
         // question.
         state::AppState app = with_pane(widgets::JsonViewerWidget::from_text("B", "x"), false);
         app.held_choice = state::msgs::ActivateMenuItem{app.config.menu[0]};
         return app;
       }},
      {KeyContext::EditText, [] { return with_form({text("t", "x")}, 0, true, Confirm::Reset); }},
      {KeyContext::EditNumber, [] { return with_form({number("n", "1")}, 0, true); }},
      {KeyContext::EditList, [] { return with_form({list("l", "a")}, 0, true); }},
      {KeyContext::EditTextArea, [] { return with_form({area("a", "x")}, 0, true); }},
      {KeyContext::EditChoice, [] { return with_form({select("s", {"a", "b"})}, 0, true); }},
      {KeyContext::EditChoices, [] { return with_form({multi("m", {"a", "b"})}, 0, true); }},
      {KeyContext::EditToggle, [] { return with_form({boolean("b")}, 0, true); }},
      {KeyContext::EditNowhere, [] { return with_form({text("t")}, 1, true); }},
  };
  return kContexts;
}

// Walks every context: each key a drawn hint names, pressed there, runs the row that hint was drawn from.
TEST(KeyHints, EveryHintNamesAKeyThatDoesWhatItSays) {
  // Collects the contexts visited. Its size is compared with `kKeyContextCount`, so a missing or
  // duplicated entry in the table fails the test.
  std::set<KeyContext> walked;
  for (const auto& [context, make] : contexts()) {
    state::AppState shown = make();
    // Fails fast if a builder does not reach its context, since its hints would then be checked
    // against the wrong table.
    ASSERT_EQ(current_keys(shown).context, context) << state::key_context_title(context);
    walked.insert(context);
    for (const std::string& hint : drawn_hints(shown)) {
      // The key part of a hint ends at its first space, except for "any key", which contains a
      // space itself. The rest is the description, empty if the hint has no space.
      const bool any = hint.starts_with("any key");
      const size_t space = any ? std::string("any key").size() : hint.find(' ');
      const std::string keys = hint.substr(0, space);
      const std::string what = space == std::string::npos ? "" : hint.substr(space + 1);
      // Splits keys on '/'. Searching from `start+1` keeps a leading slash as a key. For
      // "PgUp/PgDn", `end`=4 gives "PgUp", then `start`=5 gives "PgDn". For "/", no later slash is
      // found, so the name is "/".
      for (size_t start = 0; start < keys.size();) {
        // "/" alone is a key; between names it separates them.
        size_t end = keys.find('/', start + 1);
        if (end == std::string::npos) end = keys.size();
        const std::string name = keys.substr(start, end - start);
        start = end + 1;
        // A fresh state per key, because an earlier press may have changed it.
        state::AppState app = make();
        const state::KeyResult ran = press_key(app, key_named(name));
        const std::string where = std::string(state::key_context_title(context)) + ": \"" + hint + "\" " + name;
        EXPECT_TRUE(ran.used) << where;
        // The row that ran must name this single key, not the joined "↑/↓". For an any-key hint it
        // names "any key".
        EXPECT_EQ(ran.hint.keys, any ? "any key" : name) << where;
        if (!what.empty()) {
          EXPECT_EQ(ran.hint.what, what) << where;
        }
      }
    }
  }
  EXPECT_EQ(walked.size(), state::kKeyContextCount) << "a context without a case";
}

// While a field is edited every letter is typed: no hint offers a letter's other meaning.
TEST(KeyHints, EditingOffersNoLetterKeys) {
  for (const auto& [context, make] : contexts()) {
    state::AppState app = make();
    const state::Widget* widget = app.pane_widget();
    // Only widgets that capture text are checked; contexts without a pane widget are skipped.
    if (widget == nullptr || !widget->captures_text()) continue;
    std::string hints = key_hints(app).text;
    // Spare hints are joined in too, so a letter offered there is caught as well.
    for (const std::string& spare : key_hints(app).spare) hints += " " + spare;
    for (const char* letter_hint : {"s submit", "q quit", "r refresh", "? help", "w wrap", "y copy", "/ search"}) {
      EXPECT_EQ(hints.find(letter_hint), std::string::npos) << state::key_context_title(context) << ": " << hints;
    }
    // The same state receives all five letters in turn, including upper-case 'S'. Each must count
    // as typing, with no quit and no effects.
    for (char32_t letter : {U's', U'q', U'r', U'?', U'S'}) {
      const state::KeyResult typed = press_key(app, tui::KeyEvent{tui::KeyCode::character(letter), {}});
      EXPECT_EQ(typed.hint.keys, "Type") << state::key_context_title(context);
      EXPECT_FALSE(typed.quit);
      EXPECT_TRUE(typed.effects.empty());
    }
  }
}

// An open prompt names its keys, and each does what it says.
TEST(KeyHints, PromptsNameTheirKeys) {
  using Make = std::function<state::AppState()>;
  const tui::KeyEvent slash{tui::KeyCode::character(U'/'), {}};
  const tui::KeyEvent b{tui::KeyCode::character(U'b'), {}};
  const tui::KeyEvent enter{tui::KeyCode::of(Kind::Enter), {}};
  // Returns a builder that replays `keys` on a fresh state from `make`, discarding each press
  // result, so every call yields the same prompt state.
  const auto after = [](Make make, std::vector<tui::KeyEvent> keys) -> Make {
    return [make, keys] {
      state::AppState app = make();
      for (const tui::KeyEvent& k : keys) (void)press_key(app, k);
      return app;
    };
  };
  // An unfocused panel with no widget, so keys go to the menu list where "/" opens the filter.
  const Make menu = [] { return with_pane(nullptr, false); };
  const Make output = [] {
    state::AppState app;
    app.view = state::View::Json;
    // Two lines of output give the search something to run over.
    app.output_text = platform::LineText("a\nb\n");
    return app;
  };
  const Make viewer = [] { return with_pane(widgets::JsonViewerWidget::from_text("B", "a\nb\n")); };
  const Make watchdog = [] { return with_pane(widgets::WatchdogWidget::create({"true"}, {})); };
  const std::string kSearch = "Enter search • esc cancel";
  // After one search has run, opening the search again also offers ↑ to recall the last query.
  const std::string kRecall = kSearch + " • ↑ last query";
  struct Case {
    std::string name;
    Make make;
    std::string hint;
  };
  const std::vector<Case> cases = {
      {"the menu filter", after(menu, {slash}), "Enter keep the filter • esc clear the filter • ↑/↓ select"},
      {"a kept filter", after(menu, {slash, b, enter}),
       "esc clear the filter • ↑/↓ select • Enter open • r refresh • Tab to the pane • q quit"},
      {"the output view's search", after(output, {slash}), kSearch},
      {"... after a search", after(output, {slash, b, enter, slash}), kRecall},
      {"a viewer's search after a search", after(viewer, {slash, b, enter, slash}), kRecall},
      {"a watchdog's search after a search", after(watchdog, {slash, b, enter, slash}), kRecall},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key_hints(c.make()).text, c.hint) << c.name;
    // Each visible row of the current key table is pressed through its example key on a fresh
    // state, and the row that runs must describe the same action.
    for (const state::KeyHelp& row : current_keys(c.make()).keys) {
      if (row.hint.show == state::Show::Hidden) continue;
      state::AppState app = c.make();
      EXPECT_EQ(press_key(app, row.key.example()).hint.what, row.hint.what) << c.name << ": " << row.hint.keys;
    }
  }
}

// A form in pane B, changed or not, with or without a submit command, its submit running or not.
struct FormSetup {
  // The default form has a text field and a choice with an option list, has a submit command, is
  // unchanged, and no submit is running.
  std::vector<forms::FormField> fields = {text("t"), with_options(select("s", {"a"}))};
  std::optional<std::string> submit = "app save";
  bool changed = false;
  bool submitting = false;
};

state::AppState with_form_as(const FormSetup& setup) {
  FormState form = form_of(setup.fields, setup.submit);
  form.submitting = setup.submitting;
  auto widget = std::make_unique<forms::FormWidget>(std::move(form));
  // Writes into `fields[0]`, so the first field must be a text field. `compute_dirty` is called
  // after the write so the form's changed state reflects the new text.
  if (setup.changed) {
    *widget->form().fields[0].text() = "typed";
    forms::compute_dirty(widget->form());
  }
  return with_pane(std::move(widget));
}

// Each footer offers a letter only where pressing it does what the hint says.
TEST(KeyHints, OfferLettersOnlyWhereTheyAct) {
  const FormSetup plain;
  FormSetup no_submit, running, changed, changed_without_options;
  no_submit.submit.reset();
  running.submitting = true;
  changed.changed = true;
  changed_without_options.changed = true;
  // Same fields without the option list, so the form has nothing of its own to refresh.
  changed_without_options.fields = {text("t"), select("s", {"a"})};
  struct Case {
    std::string name;
    std::function<state::AppState()> make;
    std::string hint;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"a viewer copies", [] { return with_pane(widgets::JsonViewerWidget::from_text("B", "x")); }, "y copy", true},
      {"a nested panel",
       [] {
         state::PanelState nested;
         nested.a.set_text("{}");
         return with_pane(widgets::PanelWidget::from_panel_state(std::move(nested)));
       },
       "y copy", false},
      {"a pane menu", [] { return with_pane(widgets::MenuWidget::create("M", one_entry())); }, "y copy", false},
      {"still loading", [] { return with_pane(widgets::LoadingWidget::titled("B")); }, "y copy", false},
      {"a form copies its command", [&] { return with_form_as(plain); }, "y copy", true},
      {"a form without a command", [&] { return with_form_as(no_submit); }, "y copy", false},
      {"a form submits", [&] { return with_form_as(plain); }, "s submit", true},
      {"a form without a command", [&] { return with_form_as(no_submit); }, "s submit", false},
      {"a form while its submit runs", [&] { return with_form_as(running); }, "s submit", false},
      {"a changed form with option lists", [&] { return with_form_as(changed); }, "r refresh", true},
      {"a changed form without option lists", [&] { return with_form_as(changed_without_options); }, "r refresh",
       false},
  };
  for (const Case& c : cases) {
    const state::AppState app = c.make();
    std::string footer = key_hints(app).text;
    // Spare hints are appended with the same separator, so the search covers both parts of the
    // footer.
    for (const std::string& spare : key_hints(app).spare) footer += " • " + spare;
    EXPECT_EQ(footer.find(c.hint) != std::string::npos, c.shown) << c.name << ": " << footer;
  }
}

TEST(KeyHints, SubmitThatCannotRunSaysWhy) {
  FormSetup no_submit, running;
  no_submit.submit.reset();
  running.submitting = true;
  // Each blocked-submit setup is paired with the exact toast text pressing "s" must show.
  for (const auto& [setup, why] : {std::pair{no_submit, "This form has no submit command"},
                                   std::pair{running, "A submit is running"}}) {
    state::AppState app = with_form_as(setup);
    const state::KeyResult ran = press_key(app, key_named("s"));
    // Exactly one effect is expected, and it must be a toast.
    ASSERT_EQ(ran.effects.size(), 1u) << why;
    const auto* toast = std::get_if<state::effects::ShowToast>(&ran.effects[0]);
    ASSERT_NE(toast, nullptr) << why;
    EXPECT_EQ(toast->text, why);
  }
}

// "r" on a changed form that has nothing to refresh is the menu entry's refresh, which asks before discarding.
TEST(KeyHints, RefreshOnAChangedFormWithoutOptionsRefreshesTheEntry) {
  FormSetup changed;
  changed.changed = true;
  // Only a text field, so no field has options to refresh.
  changed.fields = {text("t")};
  state::AppState app = with_form_as(changed);
  const state::KeyResult ran = press_key(app, key_named("r"));
  EXPECT_EQ(ran.hint.what, "refresh the menu entry");
  // The key must produce a `RefreshMenuItem` message rather than acting on the form.
  EXPECT_TRUE(ran.message && std::holds_alternative<state::msgs::RefreshMenuItem>(*ran.message));
}

TEST(KeyHints, HelpListsTheKeysUnderIt) {
  state::AppState app = with_pane(widgets::JsonViewerWidget::from_text("B", "x"));
  app.help_open = true;
  // With help open the footer only tells how to close it, while `help_rows` lists the keys of the
  // viewer under the overlay, spare ones included.
  EXPECT_EQ(key_hints(app).text, "any key closes the help");
  std::vector<std::string> lines;
  for (const widgets::HelpEntry& entry : help_rows(app)) lines.push_back(entry.keys + " " + entry.what);
  EXPECT_EQ(lines, (std::vector<std::string>{"↑/↓ scroll", "PgUp/PgDn page", "Home/End top/bottom", "w wrap",
                                              "/ search", "Tab to the menu", "r refresh the menu entry", "y copy",
                                              "esc back", "q quit", "? help"}));
}

}  // namespace
}  // namespace dyx::ui
