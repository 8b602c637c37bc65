#include "ui/key_dispatch.hpp"

#include <gtest/gtest.h>

#include "widgets/default_panel.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/markdown.hpp"
#include "widgets/menu.hpp"
#include "widgets/panel.hpp"

namespace dyx::ui {
namespace {

using Kind = tui::KeyCode::Kind;

tui::KeyEvent key(Kind kind) { return tui::KeyEvent{tui::KeyCode::of(kind), {}}; }
tui::KeyEvent chr(char32_t c, bool control = false) {
  return tui::KeyEvent{tui::KeyCode::character(c), tui::Modifiers{false, control, false}};
}

model::MenuItem item(std::string id, std::string title, std::optional<std::string> widget = std::nullopt) {
  model::MenuItem made;
  made.id = std::move(id);
  made.title = std::move(title);
  made.widget = std::move(widget);
  return made;
}

state::AppState menu_of(size_t rows, uint16_t view_height) {
  state::AppState app;
  for (size_t i = 0; i < rows; ++i) {
    app.config.menu.push_back(item("i" + std::to_string(i), "Item " + std::to_string(i)));
  }
  app.menu_view_height = view_height;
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
    app.selected = c.selected;
    app.menu_offset = c.offset;
    EXPECT_EQ(dispatch_key(app, key(c.key)), KeyOutcome::Continue);
    EXPECT_EQ(app.selected, c.want_selected) << c.name;
    EXPECT_EQ(app.menu_offset, c.want_offset) << c.name;
  }
}

TEST(KeyDispatch, OutputViewScrollsWithoutMovingTheSelection) {
  state::AppState app = menu_of(3, 10);
  app.view = state::View::Json;
  app.selected = 1;
  app.output_line_count = 100;
  app.output_view_height = 20;

  dispatch_key(app, key(Kind::End));
  EXPECT_EQ(app.output_scroll, 80);
  dispatch_key(app, key(Kind::Down));
  EXPECT_EQ(app.output_scroll, 80);
  dispatch_key(app, key(Kind::PageUp));
  EXPECT_EQ(app.output_scroll, 60);
  dispatch_key(app, key(Kind::PageDown));
  dispatch_key(app, key(Kind::PageDown));
  EXPECT_EQ(app.output_scroll, 80);
  dispatch_key(app, key(Kind::Home));
  EXPECT_EQ(app.output_scroll, 0);
  dispatch_key(app, key(Kind::Up));
  EXPECT_EQ(app.output_scroll, 0);
  dispatch_key(app, chr('w'));
  EXPECT_TRUE(app.output_wrap);
  EXPECT_EQ(app.selected, 1u);

  dispatch_key(app, key(Kind::Esc));
  EXPECT_EQ(app.view, state::View::Menu);
  EXPECT_EQ(app.selected, 1u);
}

TEST(KeyDispatch, OnlyQAndControlQQuit) {
  state::AppState app = menu_of(3, 10);
  EXPECT_EQ(dispatch_key(app, chr('c', true)), KeyOutcome::Continue);
  EXPECT_EQ(dispatch_key(app, chr('Q')), KeyOutcome::Continue);
  EXPECT_EQ(dispatch_key(app, chr('q', true)), KeyOutcome::Quit);
  EXPECT_EQ(dispatch_key(app, chr('q')), KeyOutcome::Quit);
}

TEST(KeyDispatch, EnterOpensTheSelectedRowButNotAHeader) {
  state::AppState app = menu_of(0, 10);
  app.config.menu.push_back(item("h", "Heading", "header"));
  app.config.menu.push_back(item("welcome", "Welcome"));
  dispatch_key(app, key(Kind::Enter));
  EXPECT_EQ(app.view, state::View::Menu);
  dispatch_key(app, key(Kind::Down));
  dispatch_key(app, key(Kind::Enter));
  EXPECT_EQ(app.view, state::View::Welcome);
}

TEST(KeyDispatch, TabTogglesPaneFocusInThePanelView) {
  state::AppState app = menu_of(2, 10);
  dispatch_key(app, key(Kind::Tab));
  EXPECT_FALSE(app.pane_focus) << "Tab does nothing outside the panel view";

  app.view = state::View::Panel;
  dispatch_key(app, key(Kind::Tab));
  EXPECT_TRUE(app.pane_focus);
  dispatch_key(app, key(Kind::Tab));
  EXPECT_TRUE(app.pane_focus) << "focus stays while there is no panel";

  app.panel.emplace();
  app.panel->content = std::unique_ptr<state::Widget>(widgets::JsonViewerWidget::from_text("Pane B", "1\n2\n"));
  dispatch_key(app, key(Kind::Tab));
  EXPECT_FALSE(app.pane_focus);
}

TEST(KeyDispatch, TabStaysInANestedPanel) {
  state::AppState app = menu_of(2, 10);
  app.view = state::View::Panel;
  app.pane_focus = true;
  app.panel = widgets::default_panel_state();
  app.panel->content = widgets::PanelWidget::from_panel_state(widgets::default_panel_state());
  const auto* nested = state::widget_as<widgets::PanelWidget>(app.pane_widget());
  for (bool focus_b : {true, false, true}) {
    dispatch_key(app, key(Kind::Tab));
    EXPECT_TRUE(app.pane_focus);
    EXPECT_EQ(nested->focus_b(), focus_b);
  }
}

TEST(KeyDispatch, EnterInAPaneMenuActivatesItsSelectedEntry) {
  state::AppState app = menu_of(2, 10);
  app.view = state::View::Panel;
  app.pane_focus = true;
  app.panel = widgets::default_panel_state();
  model::AppConfig entries;
  entries.menu = {item("x", "Unknown", "gauge"), item("doc", "Doc", "markdown")};
  entries.menu[1].pane_b_title = "Doc title";
  app.panel->content = widgets::MenuWidget::create("M", entries);

  dispatch_key(app, key(Kind::Down));
  EXPECT_EQ(app.selected, 0u) << "Down goes to the pane's menu";
  dispatch_key(app, key(Kind::Enter));
  EXPECT_EQ(app.pane_b_title, "Doc title");
  EXPECT_NE(state::widget_as<widgets::MarkdownWidget>(app.pane_widget()), nullptr)
      << "the entry opened inside the panel";

  app.panel->content = widgets::MenuWidget::create("Empty", model::AppConfig{});
  app.pane_b_title.reset();
  dispatch_key(app, key(Kind::Enter));
  EXPECT_EQ(app.pane_b_title, std::nullopt) << "an empty menu sends nothing";
  EXPECT_NE(state::widget_as<widgets::MenuWidget>(app.pane_widget()), nullptr);
}

TEST(KeyDispatch, EscReachesThePaneWidgetInAnyView) {
  struct EscCounter : state::Widget {
    int escapes = 0;
    void render(tui::Frame&, tui::Rect, bool, uint64_t) override {}
    state::Effects on_key(tui::KeyCode code) override {
      if (code.kind == Kind::Esc) ++escapes;
      return {state::effects::ShowToast{"dropped", 1, 0}};
    }
  };
  state::AppState app = menu_of(2, 10);
  app.panel.emplace();
  auto counter = std::make_unique<EscCounter>();
  EscCounter* seen = counter.get();
  app.panel->content = std::unique_ptr<state::Widget>(std::move(counter));
  app.view = state::View::Json;
  dispatch_key(app, key(Kind::Esc));
  EXPECT_EQ(seen->escapes, 1);
  EXPECT_EQ(app.view, state::View::Menu);
  EXPECT_FALSE(app.toast_text) << "effects of Esc are discarded";
}

}  // namespace
}  // namespace dyx::ui
