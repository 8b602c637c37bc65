/*
 * Drives dispatch_key and dispatch_paste on an AppState to show where each key or paste goes. The
 * tests cover moving and scrolling the menu and the output view, quitting, the help overlay, the
 * menu filter and output search prompts, pane focus and nested panels, form widgets with and
 * without an edit in progress, and pastes. Most tests use a Runtime with no workers, so loads that
 * keys ask for are dropped. The form table gives the runtime a load channel, so a refresh shows up
 * in app.loading.
 */
#include "ui/key_dispatch.hpp"

#include <gtest/gtest.h>

#include "nav/flatten.hpp"
#include "state/paste_notice.hpp"
#include "support/forms.hpp"
#include "support/widget_cast.hpp"
#include "panes/new_panel.hpp"
#include "forms/form_widget.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/markdown.hpp"
#include "widgets/menu.hpp"
#include "widgets/panel.hpp"

namespace dyx::ui {
namespace {

using Kind = tui::KeyCode::Kind;

// A key with no modifiers held.
tui::KeyEvent key(Kind kind) { return tui::KeyEvent{tui::KeyCode::of(kind), {}}; }

// Without channels the loads that keys ask for are dropped, unless a test gives its own runtime.
KeyOutcome dispatch(state::AppState& app, const tui::KeyEvent& event) {
  Runtime without_workers;
  return dispatch_key(app, without_workers, event);
}
// control sets only the second Modifiers flag, the one the quit and form tests press with q and s.
tui::KeyEvent chr(char32_t c, bool control = false) {
  return tui::KeyEvent{tui::KeyCode::character(c), tui::Modifiers{false, control, false}};
}

// A widget of "header" makes a heading, "lazy_items" a node with children, and no widget a plain
// entry.
model::MenuItem item(std::string id, std::string title, std::optional<std::string> widget = std::nullopt) {
  model::MenuItem made;
  made.id = std::move(id);
  made.title = std::move(title);
  made.widget = std::move(widget);
  return made;
}

// viewport is the list height that drawing would record; 0 stands for a menu not yet drawn.
state::AppState menu_of(size_t rows, uint16_t view_height) {
  state::AppState app;
  for (size_t i = 0; i < rows; ++i) {
    app.config.menu.push_back(item("i" + std::to_string(i), "Item " + std::to_string(i)));
  }
  app.menu.viewport = view_height;
  return app;
}

TEST(KeyDispatch, MenuMovesKeepTheSelectionVisible) {
  struct Case {
    const char* name;
    size_t rows;
    uint16_t height;
    size_t selected, offset;
    Kind key;
    size_t want_selected, want_offset;
  };
  // Worked examples. With 10 rows in a view of 5, Down from 4 gives 5 and scrolls to offset 1, so
  // rows 1 to 5 show. Up from 7 in a 3-row list gives 6 with offset 2, and is not clamped to the
  // list first. PageDown adds the viewport to both selection and offset (3, 2 → 13, 12), and
  // clamps both to the last row. With a viewport of 0, paging does nothing but Down still moves.
  const Case cases[] = {
      {"down at the last row", 3, 10, 2, 0, Kind::Down, 2, 0},
      {"down past the viewport", 10, 5, 4, 0, Kind::Down, 5, 1},
      {"up above the viewport", 10, 5, 3, 3, Kind::Up, 2, 2},
      {"up at the top", 10, 5, 0, 0, Kind::Up, 0, 0},
      {"up from beyond the list", 3, 5, 7, 0, Kind::Up, 6, 2},
      {"page down clamps to the last row", 3, 10, 0, 0, Kind::PageDown, 2, 2},
      {"page down by the viewport", 30, 10, 3, 2, Kind::PageDown, 13, 12},
      {"page up saturates", 30, 10, 3, 2, Kind::PageUp, 0, 0},
      {"paging before the first drawing", 30, 0, 3, 0, Kind::PageDown, 3, 0},
      {"moving before the first drawing", 30, 0, 3, 0, Kind::Down, 4, 0},
  };
  for (const Case& c : cases) {
    state::AppState app = menu_of(c.rows, c.height);
    app.menu.selected = c.selected;
    app.menu.offset = c.offset;
    EXPECT_EQ(dispatch(app, key(c.key)), KeyOutcome::Continue);
    EXPECT_EQ(app.menu.selected, c.want_selected) << c.name;
    EXPECT_EQ(app.menu.offset, c.want_offset) << c.name;
  }
}

TEST(KeyDispatch, OutputViewScrollsWithoutMovingTheSelection) {
  state::AppState app = menu_of(3, 10);
  app.view = state::View::Json;
  app.menu.selected = 1;
  app.output.scroll.count = 100;
  app.output.scroll.viewport = 20;

  // End puts the last viewport at the top: 100 − 20 = 80. Down at the bottom and Up at the top
  // stay put.
  dispatch(app, key(Kind::End));
  EXPECT_EQ(app.output.scroll.offset, 80);
  dispatch(app, key(Kind::Down));
  EXPECT_EQ(app.output.scroll.offset, 80);
  dispatch(app, key(Kind::PageUp));
  // PageUp goes back one viewport, from 80 to 60, and two PageDowns stop at the 80 limit.
  EXPECT_EQ(app.output.scroll.offset, 60);
  dispatch(app, key(Kind::PageDown));
  dispatch(app, key(Kind::PageDown));
  EXPECT_EQ(app.output.scroll.offset, 80);
  dispatch(app, key(Kind::Home));
  EXPECT_EQ(app.output.scroll.offset, 0);
  dispatch(app, key(Kind::Up));
  EXPECT_EQ(app.output.scroll.offset, 0);
  dispatch(app, chr('w'));
  EXPECT_TRUE(app.output.wrap);
  dispatch(app, chr('W'));
  EXPECT_TRUE(app.output.wrap) << "only \"w\" switches the output view's wrapping";
  EXPECT_EQ(app.menu.selected, 1u);

  // Limits count drawn rows, far beyond 16 bits.
  app.output.scroll.count = 5'000'000;
  // 5,000,000 − 20 = 4,999,980; PageUp gives 4,999,960 and Down gives 4,999,961.
  dispatch(app, key(Kind::End));
  EXPECT_EQ(app.output.scroll.offset, 4'999'980u);
  dispatch(app, key(Kind::PageUp));
  dispatch(app, key(Kind::Down));
  EXPECT_EQ(app.output.scroll.offset, 4'999'961u);

  // Esc leaves the output view, and the menu selection it came from is kept.
  dispatch(app, key(Kind::Esc));
  EXPECT_EQ(app.view, state::View::Menu);
  EXPECT_EQ(app.menu.selected, 1u);
}

TEST(KeyDispatch, OnlyQAndControlQQuit) {
  state::AppState app = menu_of(3, 10);
  // Control-C and an uppercase Q do not quit.
  EXPECT_EQ(dispatch(app, chr('c', true)), KeyOutcome::Continue);
  EXPECT_EQ(dispatch(app, chr('Q')), KeyOutcome::Continue);
  EXPECT_EQ(dispatch(app, chr('q', true)), KeyOutcome::Quit);
  EXPECT_EQ(dispatch(app, chr('q')), KeyOutcome::Quit);
}

TEST(KeyDispatch, EnterOpensTheSelectedRowButNotAHeader) {
  // The heading is row 0 and is selected, so the first Enter leaves the menu view in place.
  state::AppState app = menu_of(0, 10);
  app.config.menu.push_back(item("h", "Heading", "header"));
  app.config.menu.push_back(item("welcome", "Welcome"));
  dispatch(app, key(Kind::Enter));
  EXPECT_EQ(app.view, state::View::Menu);
  dispatch(app, key(Kind::Down));
  dispatch(app, key(Kind::Enter));
  // Down moves to the entry with id "welcome", and Enter opens the Welcome view.
  EXPECT_EQ(app.view, state::View::Welcome);
}

TEST(KeyDispatch, TabTogglesPaneFocusInThePanelView) {
  state::AppState app = menu_of(2, 10);
  dispatch(app, key(Kind::Tab));
  EXPECT_FALSE(app.pane_focus) << "Tab does nothing outside the panel view";

  app.view = state::View::Panel;
  // In the panel view, Tab puts focus on the pane even before a panel exists, and a second Tab
  // with no panel keeps it there.
  dispatch(app, key(Kind::Tab));
  EXPECT_TRUE(app.pane_focus);
  dispatch(app, key(Kind::Tab));
  EXPECT_TRUE(app.pane_focus) << "focus stays while there is no panel";

  app.panel.emplace();
  app.panel->content = std::unique_ptr<state::Widget>(widgets::JsonViewerWidget::from_text("Pane B", "1\n2\n"));
  // With a plain viewer as the pane's content, Tab returns focus to the list.
  dispatch(app, key(Kind::Tab));
  EXPECT_FALSE(app.pane_focus);
}

TEST(KeyDispatch, TabStaysInANestedPanel) {
  state::AppState app = menu_of(2, 10);
  app.view = state::View::Panel;
  app.pane_focus = true;
  app.panel = panes::new_panel();
  app.panel->content = widgets::PanelWidget::from_panel_state({});
  const auto* nested = state::widget_as<widgets::PanelWidget>(app.pane_widget());
  for (bool focus_b : {true, false, true}) {
    // The nested PanelWidget takes Tab and switches its own focus between its panes, starting on
    // a, while pane_focus stays set.
    dispatch(app, key(Kind::Tab));
    EXPECT_TRUE(app.pane_focus);
    EXPECT_EQ(nested->focus_b(), focus_b);
  }
}

TEST(KeyDispatch, EnterInAPaneMenuActivatesItsSelectedEntry) {
  state::AppState app = menu_of(2, 10);
  app.view = state::View::Panel;
  app.pane_focus = true;
  app.panel = panes::new_panel();
  model::AppConfig entries;
  entries.menu = {item("x", "Unknown", "gauge"), item("doc", "Doc", "markdown")};
  entries.menu[1].pane_b_title = "Doc title";
  app.panel->content = widgets::MenuWidget::create("M", entries);

  // With the pane focused, Down moves the pane menu to "Doc" and leaves the navigation list's
  // selection at 0.
  dispatch(app, key(Kind::Down));
  EXPECT_EQ(app.menu.selected, 0u) << "Down goes to the pane's menu";
  dispatch(app, key(Kind::Enter));
  // Opening "Doc" sets the panel's pane B title from the entry and shows a markdown widget inside
  // the panel.
  EXPECT_EQ(app.pane_b_title, "Doc title");
  EXPECT_NE(state::widget_as<widgets::MarkdownWidget>(app.pane_widget()), nullptr)
      << "the entry opened inside the panel";

  app.panel->content = widgets::MenuWidget::create("Empty", model::AppConfig{});
  app.pane_b_title.reset();
  // Enter on an empty pane menu changes neither the title nor the widget.
  dispatch(app, key(Kind::Enter));
  EXPECT_EQ(app.pane_b_title, std::nullopt) << "an empty menu sends nothing";
  EXPECT_NE(state::widget_as<widgets::MenuWidget>(app.pane_widget()), nullptr);
}

TEST(KeyDispatch, EscReachesThePaneWidgetsEscRowInAnyView) {
  // A widget that lists Esc among its keys for a text view counts each Esc it gets, and answers
  // with a toast effect.
  struct EscCounter : state::Widget {
    int escapes = 0;
    void render(tui::Frame&, tui::Rect, bool, uint64_t) override {}
    state::KeyResult on_key(const tui::KeyEvent& key) override {
      if (key.code.kind == Kind::Esc) ++escapes;
      state::KeyResult result;
      result.effects = {state::effects::ShowToast{"dropped", 1, state::ToastLevel::Info}};
      return result;
    }
    state::WidgetKeys keys() const override {
      return {state::KeyContext::TextView, {{tui::KeyMatch::key(Kind::Esc), {"esc", "no"}}}};
    }
  };
  state::AppState app = menu_of(2, 10);
  app.panel.emplace();
  auto counter = std::make_unique<EscCounter>();
  EscCounter* seen = counter.get();
  app.panel->content = std::unique_ptr<state::Widget>(std::move(counter));
  // The view is Json, not Panel, yet Esc still reaches the pane widget before it goes back to the
  // menu.
  app.view = state::View::Json;
  dispatch(app, key(Kind::Esc));
  EXPECT_EQ(seen->escapes, 1);
  EXPECT_EQ(app.view, state::View::Menu);
  EXPECT_FALSE(app.toast_text) << "effects of Esc are discarded";
}

// The title of the selected row of the navigation list; empty for none.
std::string selected_title(const state::AppState& app) {
  // Resolves the selected flattened row, whether a child of a node, a heading or a menu item, to
  // the title shown for it.
  const auto& rows = nav::flatten_nodes(app);
  // A selection past the end, such as in a filter with no matches, gives an empty title.
  if (app.menu.selected >= rows.size()) return {};
  const state::FlatNode& row = rows[app.menu.selected];
  if (const auto* child = std::get_if<state::rows::Child>(&row)) return std::string(child->list->title(child->index));
  if (const auto* header = std::get_if<state::rows::Header>(&row)) return app.config.menu[header->index].title;
  return app.config.menu[std::get<state::rows::Item>(row).index].title;
}

// The prompts' keys: the menu filter (its arrows move the selection while it is typed, and clearing it keeps the
// selected entry) and the search of the output view ("/" opens it empty, ↑ there brings the last query back).
TEST(KeyDispatch, PromptKeys) {
  using Keys = std::vector<tui::KeyEvent>;
  const tui::KeyEvent slash = chr('/'), enter = key(Kind::Enter), esc = key(Kind::Esc), up = key(Kind::Up),
                      down = key(Kind::Down), erase = key(Kind::Backspace);
  struct Case {
    const char* name;
    Keys keys;
    std::string want;
  };
  // The list below holds one to five, the heading Group, and the node Tree with children leaf and
  // sprout, expanded. The filter "f" matches four and five, so Down lands on five. "sp" leaves
  // Tree at the top with sprout under it. A filter that matches nothing, such as "tq?", leaves no
  // selected row, hence the empty title.
  const Case cases[] = {
      {"letters are typed into the filter", {slash, chr('t'), chr('q'), chr('?')}, "/tq? filter 'tq?' on "},
      {"typing starts at the top row", {slash, chr('t')}, "/t filter 't' on two"},
      {"the arrows move while typing", {slash, chr('t'), down, down, up}, "/t filter 't' on three"},
      {"Backspace takes a character, and the top row again", {slash, chr('t'), down, erase},
       "/ filter '' on one"},
      {"Enter keeps the filter", {slash, chr('f'), down, enter}, "filter 'f' on five"},
      {"Esc while typing keeps the selected entry", {slash, chr('f'), down, esc}, "filter '' on five"},
      {"so does Esc on a kept filter", {slash, chr('t'), down, enter, esc}, "filter '' on three"},
      {"\"/\" opens empty over a kept filter", {slash, chr('f'), enter, slash}, "/ filter '' on four"},
      {"a heading stays selected", {slash, chr('G'), esc}, "filter '' on Group"},
      {"so does a child", {slash, chr('s'), chr('p'), down, esc}, "filter '' on sprout"},
      {"and the node it hangs under", {slash, chr('s'), chr('p'), esc}, "filter '' on Tree"},
  };
  for (const Case& c : cases) {
    state::AppState app = menu_of(0, 10);
    for (const char* title : {"one", "two", "three", "four", "five"}) app.config.menu.push_back(item(title, title));
    app.config.menu.push_back(item("group", "Group", "header"));
    app.config.menu.push_back(item("tree", "Tree", "lazy_items"));
    app.children["menu:tree"] = {Json{{"title", "leaf"}}, Json{{"title", "sprout"}}};
    app.expanded = {"menu:tree"};
    for (const tui::KeyEvent& k : c.keys) EXPECT_EQ(dispatch(app, k), KeyOutcome::Continue) << c.name;
    // An open prompt is shown as "/" followed by its text; a filter kept after Enter has no
    // prompt.
    std::string got = app.menu_prompt ? "/" + app.menu_prompt->text() + " " : "";
    got += "filter '" + app.menu_filter + "' on " + selected_title(app);
    EXPECT_EQ(got, c.want) << c.name;
  }

  struct SearchCase {
    const char* name;
    Keys keys;
    std::optional<std::string> status;
  };
  // The output lines a, b, ab, b give 3 matches for "b" and 2 for "a". Up inserts the last query
  // only into an empty prompt, and Esc keeps the search that was last run.
  const SearchCase searches[] = {
      {"a query searched", {slash, chr('b'), enter}, "match 1 of 3"},
      {"\"/\" opens empty: Enter ends the search", {slash, chr('b'), enter, slash, enter}, std::nullopt},
      {"↑ brings the last query back", {slash, chr('b'), enter, slash, up, enter}, "match 1 of 3"},
      {"... into an empty prompt only", {slash, chr('b'), enter, slash, chr('a'), up, enter}, "match 1 of 2"},
      {"Esc keeps the search", {slash, chr('a'), enter, slash, chr('b'), esc}, "match 1 of 2"},
      {"↑ before any search is ignored", {slash, up, chr('b'), enter}, "match 1 of 3"},
  };
  for (const SearchCase& c : searches) {
    state::AppState app = menu_of(3, 10);
    app.view = state::View::Json;
    app.output_text = platform::LineText("a\nb\nab\nb\n");
    for (const tui::KeyEvent& k : c.keys) dispatch(app, k);
    // Every sequence ends with the prompt closed and the Json view still open, so Esc in the
    // prompt never leaves the view.
    EXPECT_FALSE(app.output.search.prompting()) << c.name;
    EXPECT_EQ(app.output.search.status(), c.status) << c.name;
    EXPECT_EQ(app.view, state::View::Json) << c.name;
  }
}

TEST(KeyDispatch, QuestionMarkOpensTheHelpAndAnyKeyOnlyClosesIt) {
  struct Case {
    const char* name;
    state::View view;
    bool pane_focus;
  };
  const Case cases[] = {
      {"menu", state::View::Menu, false},
      {"output view", state::View::Json, false},
      {"list beside a panel", state::View::Panel, false},
      {"pane", state::View::Panel, true},
  };
  for (const Case& c : cases) {
    state::AppState app = menu_of(3, 10);
    app.view = c.view;
    app.pane_focus = c.pane_focus;
    app.panel = panes::new_panel();
    // Each closing key is used up by closing the help: q does not quit, Esc keeps the view, Down
    // keeps the selection, and ? does not reopen it.
    for (const tui::KeyEvent& closing : {chr('q'), key(Kind::Esc), key(Kind::Down), chr('?')}) {
      EXPECT_EQ(dispatch(app, chr('?')), KeyOutcome::Continue);
      EXPECT_TRUE(app.help_open) << c.name;
      EXPECT_EQ(dispatch(app, closing), KeyOutcome::Continue) << c.name;
      EXPECT_FALSE(app.help_open) << c.name << " " << tui::describe(closing);
      EXPECT_EQ(app.view, c.view) << c.name << " " << tui::describe(closing);
      EXPECT_EQ(app.menu.selected, 0u) << c.name << " " << tui::describe(closing);
    }
  }
}

TEST(KeyDispatch, AHelpTallerThanItsWindowScrollsWithTheArrowsAndClosesWithAnyOtherKey) {
  state::AppState app = menu_of(3, 10);
  EXPECT_EQ(dispatch(app, chr('?')), KeyOutcome::Continue);
  // 12 help rows in a 5-row window. Down gives offset 1, and PageDown adds the window to give 6,
  // below the limit of 12 − 5 = 7.
  app.help.count = 12;  // as drawing records it on a small screen
  app.help.viewport = 5;
  dispatch(app, key(Kind::Down));
  dispatch(app, key(Kind::PageDown));
  EXPECT_TRUE(app.help_open);
  EXPECT_EQ(app.help.offset, 6u);
  EXPECT_EQ(app.menu.selected, 0u) << "the arrows move the help, not the menu";
  dispatch(app, key(Kind::Up));
  EXPECT_EQ(app.help.offset, 5u);
  dispatch(app, chr('x'));
  EXPECT_FALSE(app.help_open);
  dispatch(app, chr('?'));
  EXPECT_EQ(app.help.offset, 0u) << "opened again at its top";
}

}  // namespace
}  // namespace dyx::ui

namespace dyx::ui {
namespace {

// A form that records the keys it is handed: the ones its current keys take.
class RecordingForm : public forms::FormWidget {
 public:
  using FormWidget::FormWidget;
  // Records each key the form is actually handed, stripped of modifiers, so that control-q and q
  // both read "q ".
  state::KeyResult on_key(const tui::KeyEvent& key) override {
    seen += tui::describe(tui::KeyEvent{key.code, {}}) + " ";
    return FormWidget::on_key(key);
  }
  std::string seen;
};

struct FormOutcome {
  KeyOutcome outcome;
  state::View view;
  bool pane_focus;
  std::optional<std::string> status;
  bool refreshed;    // the selected menu entry reloads
  std::string form;  // flags, message and the first field's value
  std::string seen;
  bool operator==(const FormOutcome&) const = default;
};

// Prints the whole outcome, so a failing row shows every field next to the expected one.
std::ostream& operator<<(std::ostream& os, const FormOutcome& o) {
  return os << (o.outcome == KeyOutcome::Quit ? "quit" : "continue") << ", " << state::view_name(o.view)
            << ", focus " << o.pane_focus << ", status " << o.status.value_or("-") << ", refreshed " << o.refreshed
            << ", form {" << o.form
            << "}, seen {" << o.seen << "}";
}

// Reads the first field as a string, as every form in the table starts with a text field holding
// "x".
std::string form_line(const forms::FormState& form) {
  std::string out = std::get<std::string>(form.fields[0].value);
  if (form.editing) out += " editing";
  if (form.submitting) out += " submitting";
  if (form.pending_confirm != forms::Confirm::None) out += " confirming";
  if (form.message) out += " '" + *form.message + "'";
  return out;
}

TEST(KeyDispatch, FormRows) {
  using testing::text;
  struct Case {
    std::string name;
    std::function<void(forms::FormState&)> setup;
    std::vector<tui::KeyEvent> keys;
    FormOutcome want;
  };
  const auto editing = [](forms::FormState& f) { f.editing = true; };
  // Selection on row 3 with a cancel confirmation pending.
  const auto confirming = [](forms::FormState& f) {
    f.selected = 3;
    f.pending_confirm = forms::Confirm::Cancel;
  };
  constexpr auto kPanel = state::View::Panel;
  constexpr auto kGo = KeyOutcome::Continue;
  // Each form has one text field "a" holding "x" and the submit command "true". While editing, the
  // form takes q, control-q, r, s, S and ? as text. When it is not editing, q quits, Esc returns
  // to the menu, Tab gives focus back to the list, and r reloads the selected menu entry. Home,
  // End, the page keys and control-s outside a multi-line edit are never handed to the form.
  const std::vector<Case> cases = {
      {"q is typed into an editing form", editing, {chr('q')}, {kGo, kPanel, true, {}, false, "xq editing", "q "}},
      {"control q too", editing, {chr('q', true)}, {kGo, kPanel, true, {}, false, "xq editing", "q "}},
      {"q quits otherwise", nullptr, {chr('q')}, {KeyOutcome::Quit, kPanel, true, {}, false, "x", ""}},
      {"esc leaves the field, not the view", editing, {key(Kind::Esc)}, {kGo, kPanel, true, {}, false, "x", "Esc "}},
      {"esc drops a confirmation, not the view", confirming, {key(Kind::Esc)}, {kGo, kPanel, true, {}, false, "x", "Esc "}},
      {"esc goes back to the menu", nullptr, {key(Kind::Esc)}, {kGo, state::View::Menu, true, {}, false, "x", ""}},
      {"paging and Home/End stay out of an editing form", editing,
       {key(Kind::Home), key(Kind::End), key(Kind::PageUp), key(Kind::PageDown)},
       {kGo, kPanel, true, {}, false, "x editing", ""}},
      {"a form that is not editing has no use for them either", nullptr,
       {key(Kind::Home), key(Kind::End), key(Kind::PageUp), key(Kind::PageDown)},
       {kGo, kPanel, true, {}, false, "x", ""}},
      {"tab stays in an editing form", editing, {key(Kind::Tab)}, {kGo, kPanel, true, {}, false, "x editing", ""}},
      {"tab leaves a form otherwise", nullptr, {key(Kind::Tab)}, {kGo, kPanel, false, {}, false, "x", ""}},
      {"r is typed and refreshes nothing", editing, {chr('r')}, {kGo, kPanel, true, {}, false, "xr editing", "r "}},
      {"r refreshes the menu entry when the form does not use it", nullptr, {chr('r')},
       {kGo, kPanel, true, {}, true, "x", ""}},
      {"s submits a valid form", nullptr, {chr('s')},
       {kGo, kPanel, true, "Submitting...", false, "x submitting 'Submitting...'", "s "}},
      {"so does S", nullptr, {chr('S')}, {kGo, kPanel, true, "Submitting...", false, "x submitting 'Submitting...'", "S "}},
      {"s while editing is typed", editing, {chr('s'), chr('S')}, {kGo, kPanel, true, {}, false, "xsS editing", "s S "}},
      {"so is ?", editing, {chr('?')}, {kGo, kPanel, true, {}, false, "x? editing", "? "}},
      {"s while submitting", [](forms::FormState& f) { f.submitting = true; }, {chr('s')},
       {kGo, kPanel, true, {}, false, "x submitting", "s "}},
      {"s on an invalid form", [](forms::FormState& f) { f.fields.push_back(testing::required(text("b"))); },
       {chr('s')}, {kGo, kPanel, true, {}, false, "x 'Please fix the highlighted errors'", "s "}},
      {"s without a submit command", [](forms::FormState& f) { f.submit.reset(); }, {chr('s')},
       {kGo, kPanel, true, {}, false, "x", "s "}},
      {"control s outside a multi-line edit", editing, {chr('s', true)}, {kGo, kPanel, true, {}, false, "x editing", ""}},
  };
  for (const Case& c : cases) {
    state::AppState app = menu_of(0, 10);
    // The only menu entry is a node with a command, so a refresh of the selected entry has
    // something to load.
    model::MenuItem build = item("build", "Build", "lazy_items");
    build.command = "true";
    app.config.menu.push_back(build);
    Runtime runtime;
    // Only the sender of a fresh channel is kept. That is enough for refreshes and submits not to
    // be dropped, and a refresh shows up as an entry in app.loading.
    runtime.load_tx = platform::make_channel<state::LoadMsg>().first;
    app.view = state::View::Panel;
    app.pane_focus = true;
    app.panel.emplace();
    forms::FormState form = testing::form_of({text("a", "x")}, "true");
    if (c.setup) c.setup(form);
    auto widget = std::make_unique<RecordingForm>(std::move(form));
    RecordingForm* seen = widget.get();
    app.panel->content = std::unique_ptr<state::Widget>(std::move(widget));
    KeyOutcome outcome = KeyOutcome::Continue;
    // Only the outcome of the last key is compared.
    for (const tui::KeyEvent& k : c.keys) outcome = dispatch_key(app, runtime, k);
    EXPECT_EQ((FormOutcome{outcome, app.view, app.pane_focus, app.status, !app.loading.empty(),
                           form_line(seen->form()), seen->seen}),
              c.want)
        << c.name;
  }
}

TEST(KeyDispatch, ControlSCommitsAMultiLineEdit) {
  state::AppState app = menu_of(1, 10);
  app.view = state::View::Panel;
  app.pane_focus = true;
  app.panel.emplace();
  app.panel->content = std::make_unique<forms::FormWidget>(testing::form_of({testing::area("note", "a")}));
  // Enter starts editing the area, Right moves past "a", Enter adds a line break, q is typed, and
  // control-s commits the edit: "a\nq", no longer editing, and dirty.
  for (const tui::KeyEvent& k : {key(Kind::Enter), key(Kind::Right), key(Kind::Enter), chr('q'), chr('s', true)}) {
    EXPECT_EQ(dispatch(app, k), KeyOutcome::Continue);
  }
  const auto& form = state::widget_as<forms::FormWidget>(app.pane_widget())->form();
  EXPECT_EQ(form.fields[0].value, forms::FieldValue("a\nq"));
  EXPECT_FALSE(form.editing);
  EXPECT_TRUE(form.dirty);
}

TEST(KeyDispatch, APasteGoesWhereKeysWouldBeTypedAndNeverActsAsKeys) {
  struct PasteRecorder : state::Widget {
    std::string pasted;
    void render(tui::Frame&, tui::Rect, bool, uint64_t) override {}
    state::KeyResult on_key(const tui::KeyEvent& key) override { return state::unused_key(key); }
    state::WidgetKeys keys() const override { return {state::KeyContext::TextView, {}}; }
    // Appends whatever reaches the widget and reports it as one pasted line.
    state::KeyResult paste(std::string_view text) override {
      pasted += text;
      return state::pasted_line(false);
    }
  };
  Runtime runtime;
  state::AppState app = menu_of(3, 10);
  app.panel.emplace();
  auto recorder = std::make_unique<PasteRecorder>();
  PasteRecorder* seen = recorder.get();
  app.panel->content = std::unique_ptr<state::Widget>(std::move(recorder));
  const auto paste = [&](std::string text) { dispatch_paste(app, runtime, tui::PasteEvent{std::move(text)}); };

  // In the menu with no prompt open, a paste is neither typed nor read as keys: no quit, no filter
  // prompt.
  paste("q\n/Item");
  EXPECT_EQ(app.view, state::View::Menu);
  EXPECT_FALSE(app.menu_prompt);
  EXPECT_EQ(seen->pasted, "") << "nothing is typed in the menu";

  dispatch(app, chr('/'));
  app.menu.selected = 2;
  // The prompt takes only the first line, so the filter is "Item 1" and the q after the line break
  // is never acted on. The selection goes back to the top row, and a toast says the paste was cut.
  paste("Item 1\nq");
  EXPECT_EQ(app.menu_filter, "Item 1");
  EXPECT_TRUE(app.menu_prompt);
  EXPECT_EQ(app.menu.selected, 0u);
  EXPECT_EQ(app.toast_text, std::string(state::kPasteCutText));
  dispatch(app, key(Kind::Esc));

  app.view = state::View::Json;
  app.output_text = platform::LineText("a\nneedle\n");
  dispatch(app, chr('/'));
  // The search prompt takes the paste as its query, and Enter then finds the one match.
  paste("needle");
  dispatch(app, key(Kind::Enter));
  EXPECT_EQ(app.output.search.status(), "match 1 of 1");
  EXPECT_EQ(seen->pasted, "");

  app.view = state::View::Panel;
  app.pane_focus = true;
  // With the pane focused, the paste reaches the pane widget.
  paste("x");
  EXPECT_EQ(seen->pasted, "x");
  app.help_open = true;
  paste("y");
  EXPECT_EQ(seen->pasted, "x") << "the help takes no text";
  app.help_open = false;

  // A paste flagged as too large delivers nothing and only shows the too-large toast.
  dispatch_paste(app, runtime, tui::PasteEvent{"", true});
  EXPECT_EQ(app.toast_text, std::string(state::kPasteTooLargeText));
  EXPECT_EQ(seen->pasted, "x");
}

}  // namespace
}  // namespace dyx::ui
