/*
 * Checks draw_status and draw_footer_combined, which each fill one row from the app state. The
 * status row holds a spinner and status with an optional percent, a toast with its level label,
 * the focused pane in the panel view and an editing marker, joined by "  |  ". The footer adds a
 * hint after these. Bar draws either line into a cleared 60-cell buffer, and make turns a Given
 * written with designated initialisers into an AppState. Cases compare whole padded rows, while
 * expect_look checks colour and boldness across a range of cells.
 */
#include "widgets/status_bar.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/widget_cast.hpp"
#include "tui/buffer.hpp"
#include "tui/frame.hpp"
#include "tui/unicode.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/panel.hpp"

namespace dyx::widgets {
namespace {

constexpr uint16_t kWidth = 60;
constexpr std::string_view kHint = "hint";

using state::ToastLevel;
using tui::Color;
namespace colors = tui::colors;

// row_text returns the full row, so the expected text is padded with spaces to 60 cells.
std::string padded(const std::string& text) { return text + std::string(kWidth - tui::display_width(text), ' '); }

struct Bar {
  tui::Buffer buffer{tui::Rect{0, 0, kWidth, 1}};

  std::string status(const state::AppState& app) {
    buffer.reset();
    tui::Frame frame(buffer);
    draw_status(frame, buffer.area(), app);
    return buffer.row_text(0);
  }
  std::string footer(const state::AppState& app) {
    buffer.reset();
    tui::Frame frame(buffer);
    draw_footer_combined(frame, buffer.area(), app, kHint);
    return buffer.row_text(0);
  }
  // Every cell from `first` up to `last` (exclusive) has this colour and boldness.
  void expect_look(uint16_t first, uint16_t last, Color fg, bool bold) const {
    for (uint16_t x = first; x < last; ++x) {
      const tui::Cell& cell = buffer.at(x, 0);
      EXPECT_EQ(cell.fg, fg) << "column " << x << " '" << cell.symbol() << "'";
      EXPECT_EQ(tui::has(cell.modifier, tui::Modifier::Bold), bold) << "column " << x;
    }
  }
};

// None leaves the panel empty, Widget puts a JSON viewer in it, and Nested puts a PanelWidget with
// its own two panes in it.
enum class Content { None, Widget, Nested };

// The fields the two lines read, in the order designated initialisers need.
struct Given {
  std::optional<std::string> status = std::nullopt;
  uint64_t tick = 0;
  std::optional<double> percent = std::nullopt;
  std::optional<std::string> toast = std::nullopt;
  ToastLevel level = ToastLevel::Info;
  state::View view = state::View::Menu;
  Content content = Content::None;
  bool pane_focus = false;
  // The nested panel's second pane has the orange border.
  bool sub_pane_b = false;
};

state::AppState make(const Given& g) {
  state::AppState app;
  app.status = g.status;
  app.tick = g.tick;
  app.progress_percent = g.percent;
  app.toast_text = g.toast;
  app.toast_level = g.level;
  app.view = g.view;
  if (g.content == Content::Widget) {
    // A content widget lets the cases with pane_focus report pane B.
    app.panel.emplace().content = std::unique_ptr<state::Widget>(JsonViewerWidget::from_text("Pane B", ""));
  } else if (g.content == Content::Nested) {
    app.panel.emplace().content = PanelWidget::from_panel_state({});
    // Tab switches the nested panel's own focus to its second pane; the key result is not needed.
    if (g.sub_pane_b) (void)app.panel->content->on_key({tui::KeyCode::of(tui::KeyCode::Kind::Tab), {}});
  }
  app.pane_focus = g.pane_focus;
  return app;
}

struct Case {
  Given given;
  std::string status_line;
  std::string footer;
};

constexpr auto kPanel = state::View::Panel;

TEST(StatusBar, PiecesInOrder) {
  // The percent prints with one decimal in at least five cells ("  7.5", "100.0"), and wider when
  // the number is longer; it shows only after a status. An empty status keeps its spinner, and
  // tick 6 brings back the frame of tick 0.
  const std::vector<Case> cases{
      {{}, "", "hint"},
      {{.status = "Running: build"}, " ⠋ Running: build", " ⠋ Running: build  |  hint"},
      {{.status = "x", .tick = 5}, " ⠇ x", " ⠇ x  |  hint"},
      {{.status = "x", .tick = 6}, " ⠋ x", " ⠋ x  |  hint"},
      {{.status = ""}, " ⠋ ", " ⠋   |  hint"},
      {{.status = "x", .percent = 7.5}, " ⠋ x —   7.5%", " ⠋ x —   7.5%  |  hint"},
      {{.status = "x", .percent = 42}, " ⠋ x —  42.0%", " ⠋ x —  42.0%  |  hint"},
      {{.status = "x", .percent = 100}, " ⠋ x — 100.0%", " ⠋ x — 100.0%  |  hint"},
      {{.status = "x", .percent = 1234.56}, " ⠋ x — 1234.6%", " ⠋ x — 1234.6%  |  hint"},
      {{.percent = 50}, "", "hint"},
      {{.toast = "boom", .level = ToastLevel::Error}, "[ERROR] boom", "[ERROR] boom  |  hint"},
      {{.status = "x", .toast = "Saved", .level = ToastLevel::Success},
       " ⠋ x  |  [OK] Saved",
       " ⠋ x  |  [OK] Saved  |  hint"},
      {{.status = "x", .view = kPanel}, " ⠋ x  |  focus: A", " ⠋ x  |  focus: A  |  hint"},
      {{.view = kPanel}, "focus: A", "focus: A  |  hint"},
      // Outside the panel view there is no focus text, whatever holds the keys.
      {{.status = "x", .content = Content::Widget, .pane_focus = true}, " ⠋ x", " ⠋ x  |  hint"},
      {{.view = kPanel, .content = Content::Widget, .pane_focus = true}, "focus: B", "focus: B  |  hint"},
      {{.view = kPanel, .content = Content::Widget}, "focus: A", "focus: A  |  hint"},
      // A nested panel is pane B as a whole, whichever of its panes has the orange border.
      {{.view = kPanel, .content = Content::Nested, .pane_focus = true}, "focus: B", "focus: B  |  hint"},
      {{.view = kPanel, .content = Content::Nested, .pane_focus = true, .sub_pane_b = true},
       "focus: B",
       "focus: B  |  hint"},
      {{.view = kPanel, .content = Content::Nested, .sub_pane_b = true}, "focus: A", "focus: A  |  hint"},
      // Lines of a message share the row; blank ones and carriage returns go.
      {{.toast = "a\nb\r\n\nc\n", .level = ToastLevel::Error}, "[ERROR] a · b · c", "[ERROR] a · b · c  |  hint"},
      {{.status = "first\nsecond"}, " ⠋ first · second", " ⠋ first · second  |  hint"},
      {{.status = "x", .percent = 1, .toast = "t", .view = kPanel},
       " ⠋ x —   1.0%  |  [INFO] t  |  focus: A",
       " ⠋ x —   1.0%  |  [INFO] t  |  focus: A  |  hint"},
  };
  // One Bar serves every case because each draw clears its buffer first.
  Bar line;
  for (const Case& c : cases) {
    const state::AppState app = make(c.given);
    EXPECT_EQ(line.status(app), padded(c.status_line)) << c.status_line;
    EXPECT_EQ(line.footer(app), padded(c.footer)) << c.footer;
  }
}

TEST(StatusBar, StatusLineIsMagentaExceptTheToast) {
  state::AppState app;
  app.status = "x";
  app.toast_text = "boom";
  app.toast_level = ToastLevel::Error;
  app.view = state::View::Panel;
  Bar line;
  ASSERT_EQ(line.status(app), padded(" ⠋ x  |  [ERROR] boom  |  focus: A"));
  // " ⠋ x  |  " takes 9 cells, "[ERROR] " the next 8 and "boom" 4, so the toast covers columns 9
  // to 21.
  line.expect_look(0, 9, colors::Magenta, false);        // status and separator
  line.expect_look(9, 17, colors::Red, true);            // "[ERROR] "
  line.expect_look(17, 21, colors::Red, false);          // toast text
  line.expect_look(21, kWidth, colors::Magenta, false);  // separator, focus text and the rest of the row
}

TEST(StatusBar, ToastColoursByLevel) {
  struct Level {
    ToastLevel level;
    std::string label;
    Color colour;
  };
  for (const Level& l :
       {Level{ToastLevel::Info, "[INFO] ", colors::Cyan}, Level{ToastLevel::Success, "[OK] ", colors::Green},
        Level{ToastLevel::Error, "[ERROR] ", colors::Red}}) {
    state::AppState app;
    app.toast_text = "t";
    app.toast_level = l.level;
    Bar line;
    // The labels are ASCII, so their byte size equals their width in cells.
    const auto label = uint16_t(l.label.size());
    EXPECT_EQ(line.status(app), padded(l.label + "t"));
    line.expect_look(0, label, l.colour, true);
    // Only the label is bold; the toast text after it keeps the colour without the bold.
    line.expect_look(label, label + 1, l.colour, false);
  }
}

TEST(StatusBar, FooterColoursEachSegment) {
  state::AppState app;
  app.view = state::View::Panel;
  app.toast_text = "Saved";
  app.toast_level = ToastLevel::Success;
  Bar line;
  ASSERT_EQ(line.footer(app), padded("[OK] Saved  |  focus: A  |  hint"));
  line.expect_look(0, 5, colors::Green, true);          // "[OK] "
  line.expect_look(5, 15, colors::Green, false);        // "Saved  |  "
  line.expect_look(15, 23, colors::Magenta, false);     // "focus: A"
  line.expect_look(23, 28, Color::reset(), false);      // separator
  line.expect_look(28, 32, colors::DarkGray, false);    // hint
  line.expect_look(32, kWidth, Color::reset(), false);  // no base colour

  // Without a toast, the status segment has no colour in the footer, unlike the magenta of the
  // status line.
  state::AppState running;
  running.status = "x";
  ASSERT_EQ(line.footer(running), padded(" ⠋ x  |  hint"));
  line.expect_look(0, 9, Color::reset(), false);
  line.expect_look(9, 13, colors::DarkGray, false);
}

TEST(StatusBar, SpareHintsOnlyWhereTheRowHasRoomHelpLast) {
  struct Fit {
    std::string_view hint;
    std::vector<std::string_view> spare;
    size_t room;
    std::string shown;
  };
  // The last spare is claimed first, and the others are added in order while they fit, each after
  // a 3-cell " • ". With room 29, the help makes 10 cells with "a" and "/ search" brings it to 21,
  // but "y copy" would reach 30. At room 12, "/ search" is skipped although it alone would fit,
  // because the help comes first. The hint itself is kept even with no room.
  const Fit fits[] = {
      {"a • b", {"? help"}, 14, "a • b • ? help"},
      {"a • b", {"? help"}, 13, "a • b"},
      {"", {"? help"}, 6, "? help"},
      {"a", {}, 0, "a"},
      {"a", {"/ search", "y copy", "? help"}, 30, "a • / search • y copy • ? help"},
      {"a", {"/ search", "y copy", "? help"}, 29, "a • / search • ? help"},
      {"a", {"/ search", "y copy", "? help"}, 12, "a • ? help"},
      {"a", {"/ search", "y copy", "? help"}, 9, "a"},
  };
  for (const Fit& f : fits) EXPECT_EQ(fitted_hint(f.hint, f.spare, f.room), f.shown) << f.room;

  state::AppState app;
  app.view = state::View::Panel;
  tui::Buffer buffer(tui::Rect{0, 0, 26, 1});
  tui::Frame frame(buffer);
  // The focus label and separator take 13 of the 26 cells, which leaves exactly 13 for "hint • ?
  // help".
  draw_footer_combined(frame, buffer.area(), app, "hint", {"? help"});
  EXPECT_EQ(buffer.row_text(0), "focus: A  |  hint • ? help");
  buffer.reset();
  // One cell less drops the help, and the unused last cell stays blank.
  draw_footer_combined(frame, tui::Rect{0, 0, 25, 1}, app, "hint", {"? help"});
  EXPECT_EQ(buffer.row_text(0), "focus: A  |  hint         ") << "the focus label counts against the room";
}

}  // namespace
}  // namespace dyx::widgets

namespace dyx::widgets {
namespace {

// A pane widget that takes typed text while `editing`, as a form editing a field does.
struct TypingWidget : state::Widget {
  bool editing = false;
  void render(tui::Frame&, tui::Rect, bool, uint64_t) override {}
  state::KeyResult on_key(const tui::KeyEvent& key) override { return state::unused_key(key); }
  state::WidgetKeys keys() const override { return {state::KeyContext::Pane, {}}; }
  // The status bar asks the pane whether it captures text, so toggling editing switches the marker
  // on and off.
  bool captures_text() const override { return editing; }
};

TEST(StatusBar, EditingMarkerFollowsTheFormInThePanelView) {
  struct MarkerCase {
    bool editing, pane_focus;
    state::View view;
    std::string status_line, footer;
  };
  // The marker appears in the panel view whichever pane has the focus, and never in the menu view.
  const MarkerCase cases[] = {
      {true, true, kPanel, "focus: B  |  editing", "focus: B  |  editing  |  hint"},
      {false, true, kPanel, "focus: B", "focus: B  |  hint"},
      {true, false, kPanel, "focus: A  |  editing", "focus: A  |  editing  |  hint"},
      {true, true, state::View::Menu, "", "hint"},
  };
  for (const MarkerCase& c : cases) {
    state::AppState app;
    app.view = c.view;
    app.pane_focus = c.pane_focus;
    auto widget = std::make_unique<TypingWidget>();
    widget->editing = c.editing;
    app.panel.emplace().content = std::move(widget);
    Bar line;
    EXPECT_EQ(line.status(app), padded(c.status_line)) << c.status_line;
    line.expect_look(0, kWidth, colors::Magenta, false);  // the marker too
    EXPECT_EQ(line.footer(app), padded(c.footer)) << c.footer;
  }
}

}  // namespace
}  // namespace dyx::widgets
