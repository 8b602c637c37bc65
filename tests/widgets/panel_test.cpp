/*
 * Checks PanelWidget, which splits its area into the boxes "Pane B.A" and "Pane B.B" by layout and
 * ratio, and shows each side's text, error or loading note. SubpaneLoaded messages go through
 * take, which fills the named side. Tab and BackTab move the focus, shown as an orange border, and
 * return no effects. The tests draw into buffers and compare lines and cell colours.
 */
#include "widgets/panel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/buffer.hpp"
#include "tui/frame.hpp"

namespace dyx::widgets {
namespace {

using Rows = std::vector<std::string>;
using Kind = tui::KeyCode::Kind;

std::unique_ptr<PanelWidget> panel(model::PanelLayout layout, model::PanelRatio ratio) {
  state::PanelState state;
  state.layout = layout;
  state.ratio = ratio;
  // A gets text with a CRLF line end and B gets an error, so both kinds appear side by side.
  state.a.set_text("one\r\ntwo\n");
  state.b.set_error("bad");
  return PanelWidget::from_panel_state(std::move(state));
}

state::WidgetMsg subpane(bool pane_b, std::string text, bool failed = false) {
  // pane_b picks the side, and failed turns the text into an error instead of content.
  return state::widget_msgs::SubpaneLoaded{pane_b, std::move(text), failed};
}

Rows draw(PanelWidget& widget, tui::Buffer& buffer, bool colors = true) {
  buffer.reset();
  // With colours off, the frame marks the error with "!" instead of drawing it red.
  tui::Frame frame(buffer, colors);
  widget.render(frame, buffer.area(), false, 0);
  return buffer.lines();
}

TEST(PanelWidget, SidesByRatio) {
  auto widget = panel(model::PanelLayout::Horizontal, model::PanelRatio::OneToThree);
  tui::Buffer buffer(tui::Rect{0, 0, 40, 5});
  // OneToThree gives A a quarter of the 40 columns, which is 10, and B the other 30.
  EXPECT_EQ(draw(*widget, buffer), (Rows{"┌Pane B.A┐┌Pane B.B────────────────────┐",
                                         "│one     ││bad                         │",
                                         "│two     ││                            │",
                                         "│        ││                            │",
                                         "└────────┘└────────────────────────────┘"}));
  EXPECT_EQ(buffer.at(0, 0).fg, tui::colors::Orange) << "A has the focus at first";
  EXPECT_EQ(buffer.at(10, 0).fg, tui::Color::reset());
  // (11, 1) is the first letter of "bad".
  EXPECT_EQ(buffer.at(11, 1).fg, tui::colors::Red);
  EXPECT_EQ(draw(*widget, buffer, false)[1], "│one     ││! bad                       │")
      << "without colours the error is marked";
}

TEST(PanelWidget, StackedTextCutAtTheBox) {
  auto widget = panel(model::PanelLayout::Vertical, model::PanelRatio::ThreeToOne);
  // take returns true once the message has been applied to A.
  EXPECT_TRUE(widget->take(subpane(false, "a long first line\n2\n3\n4\n5\n6\n7\n8\n9")));
  tui::Buffer buffer(tui::Rect{0, 0, 10, 12});
  // ThreeToOne gives A 9 of the 12 rows and B 3. A shows 7 lines, each cut at 8 cells, so its last
  // two lines never show.
  EXPECT_EQ(draw(*widget, buffer), (Rows{"┌Pane B.A┐",  //
                                         "│a long f│",  //
                                         "│2       │",  //
                                         "│3       │",  //
                                         "│4       │",  //
                                         "│5       │",  //
                                         "│6       │",  //
                                         "│7       │",  //
                                         "└────────┘",  //
                                         "┌Pane B.B┐",  //
                                         "│bad     │",  //
                                         "└────────┘"}));
}

TEST(PanelWidget, TextAndErrorReplaceEachOther) {
  auto widget = panel(model::PanelLayout::Horizontal, model::PanelRatio::Even);
  // A failed answer replaces A's text with an error, and a good answer clears the error B started
  // with.
  EXPECT_TRUE(widget->take(subpane(false, "broken", true)));
  EXPECT_TRUE(widget->take(subpane(true, "fine")));
  EXPECT_EQ(widget->a().error, "broken");
  EXPECT_EQ(widget->a().text, std::nullopt);
  EXPECT_EQ(widget->b().text, "fine");
  EXPECT_EQ(widget->b().error, std::nullopt);
}

TEST(PanelWidget, ALoadingSubPaneSaysSoUntilItsAnswer) {
  state::PanelState state;
  state.a.loading = true;
  state.b.loading = true;
  auto widget = PanelWidget::from_panel_state(std::move(state));
  // Only B's loading ends here, so A keeps its note.
  EXPECT_TRUE(widget->take(subpane(true, "failed", true)));
  tui::Buffer buffer(tui::Rect{0, 0, 24, 3});
  EXPECT_EQ(draw(*widget, buffer), (Rows{"┌Pane B.A──┐┌Pane B.B──┐",  //
                                         "│Loading…  ││failed    │",  //
                                         "└──────────┘└──────────┘"}));
  EXPECT_TRUE(widget->take(subpane(false, "done")));
  EXPECT_FALSE(widget->a().loading);
  // The answer for A clears its loading flag and its text replaces the note.
  EXPECT_EQ(draw(*widget, buffer)[1], "│done      ││failed    │");
}

TEST(PanelWidget, TabAndBackTabMoveTheFocus) {
  struct Case {
    std::vector<tui::KeyCode> keys;
    bool focus_b;
  };
  const Case cases[] = {
      {{tui::KeyCode::of(Kind::Tab)}, true},
      {{tui::KeyCode::of(Kind::Tab), tui::KeyCode::of(Kind::Tab)}, false},
      {{tui::KeyCode::of(Kind::Tab), tui::KeyCode::of(Kind::BackTab)}, false},
      {{tui::KeyCode::of(Kind::Down), tui::KeyCode::of(Kind::Enter), tui::KeyCode::character('x')}, false},
  };
  for (const Case& c : cases) {
    auto widget = panel(model::PanelLayout::Horizontal, model::PanelRatio::Even);
    // Down, Enter and a letter leave the focus on A.
    for (tui::KeyCode key : c.keys) EXPECT_TRUE(widget->on_key({key, {}}).effects.empty());
    EXPECT_EQ(widget->focus_b(), c.focus_b);
  }
  auto widget = panel(model::PanelLayout::Horizontal, model::PanelRatio::Even);
  (void)widget->on_key({tui::KeyCode::of(Kind::Tab), {}});
  tui::Buffer buffer(tui::Rect{0, 0, 20, 3});
  draw(*widget, buffer);
  // After one Tab the orange border moves to B, which starts at column 10 of the 20.
  EXPECT_EQ(buffer.at(0, 0).fg, tui::Color::reset());
  EXPECT_EQ(buffer.at(10, 0).fg, tui::colors::Orange);
}

}  // namespace
}  // namespace dyx::widgets
