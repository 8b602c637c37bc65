#include "widgets/watchdog.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "tui/buffer.hpp"
#include "tui/frame.hpp"

namespace dyx::widgets {
namespace {

using Rows = std::vector<std::string>;
using Kind = tui::KeyCode::Kind;
namespace fx = state::effects;

// A watchdog whose logs hold `logs`, one per command; never started: the test writes the logs.
std::unique_ptr<WatchdogWidget> with_logs(const std::vector<std::string>& commands, const std::vector<Rows>& logs) {
  auto widget = WatchdogWidget::create(commands, {});
  for (size_t i = 0; i < logs.size(); ++i) {
    for (const std::string& line : logs[i]) widget->logs()[i].lines->push_line(line);
  }
  return widget;
}

// What `seq 1 count` leaves in its log.
Rows counted(int count) {
  Rows lines;
  for (int i = 1; i <= count; ++i) lines.push_back(std::to_string(i));
  lines.push_back("[done]");
  return lines;
}

state::KeyResult press(WatchdogWidget& widget, Kind key) { return widget.on_key({tui::KeyCode::of(key), {}}); }
state::KeyResult press(WatchdogWidget& widget, char32_t c) {
  return widget.on_key({tui::KeyCode::character(c), {}});
}

Rows draw(WatchdogWidget& widget, tui::Buffer& buffer, bool focused = false) {
  buffer.reset();
  tui::Frame frame(buffer);
  widget.render(frame, buffer.area(), focused, 0);
  return buffer.lines();
}

TEST(Watchdog, BoxesShowTheirLogsAndClampTheirScroll) {
  auto widget = with_logs({"seq 1 4", "seq 1 9"}, {counted(4), counted(9)});
  tui::Buffer buffer(tui::Rect{0, 0, 12, 12});
  EXPECT_EQ(draw(*widget, buffer), (Rows{"┌seq 1 4───┐",  //
                                         "│1         │",  //
                                         "│2         │",  //
                                         "│3         │",  //
                                         "│4         │",  //
                                         "└──────[+1]┘",  //
                                         "┌seq 1 9───┐",  //
                                         "│1         │",  //
                                         "│2         │",  //
                                         "│3         │",  //
                                         "│4         │",  //
                                         "└──────[+6]┘"}));
  EXPECT_EQ(buffer.at(0, 6).fg, tui::Color::reset());

  for (int i = 0; i < 20; ++i) EXPECT_TRUE(press(*widget, Kind::Down).effects.empty());
  EXPECT_EQ(widget->scroll(), (std::vector<size_t>{20, 20}));
  const Rows rows = draw(*widget, buffer, true);
  EXPECT_EQ(widget->scroll(), (std::vector<size_t>{1, 6})) << "each box lowered to its last full page";
  EXPECT_EQ(rows[1], "│2         │");
  EXPECT_EQ(rows[4], "│[done]    │");
  EXPECT_EQ(rows[10], "│[done]    │");
  EXPECT_EQ(buffer.at(0, 6).fg, tui::colors::Orange);
  EXPECT_EQ(buffer.at(0, 0).fg, tui::colors::Orange);

  // Copy takes one box's whole log, not only what it shows.
  EXPECT_EQ(widget->copy_text(0), "1\n2\n3\n4\n[done]\n");
  EXPECT_EQ(widget->copy_text(2), "");
  press(*widget, Kind::Right);
  EXPECT_EQ(widget->copy_text(), widget->copy_text(1)) << "copy takes the chosen box";
}

TEST(Watchdog, RowsShareTheHeightByPercent) {
  auto widget = with_logs({"true", "true", "true"}, {});
  tui::Buffer buffer(tui::Rect{0, 0, 8, 100});
  const Rows rows = draw(*widget, buffer);
  std::vector<size_t> tops;
  for (size_t y = 0; y < rows.size(); ++y) {
    if (rows[y].starts_with("┌")) tops.push_back(y);
  }
  EXPECT_EQ(tops, (std::vector<size_t>{0, 33, 66}));
  EXPECT_TRUE(rows[99].starts_with("└"));
}

TEST(Watchdog, KeysMoveEveryBox) {
  struct Case {
    const char* name;
    std::vector<Kind> keys;
    std::vector<size_t> scroll;
  };
  const Case cases[] = {
      {"home then down", {Kind::Down, Kind::Down, Kind::Home, Kind::Down}, {1, 1}},
      {"up stops at zero", {Kind::Up}, {0, 0}},
      {"pages by the viewport of the last drawing", {Kind::PageDown, Kind::PageDown, Kind::PageUp}, {8, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto widget = WatchdogWidget::create({"true", "true"}, {});
    tui::Buffer buffer(tui::Rect{0, 0, 10, 10});
    tui::Frame frame(buffer);
    widget->render(frame, buffer.area(), false, 0);  // viewport 8
    for (Kind key : c.keys) EXPECT_TRUE(press(*widget, key).effects.empty());
    EXPECT_EQ(widget->scroll(), c.scroll);
  }
}

// Left and Right choose a box, within the boxes; its title is reversed while the watchdog has the focus.
TEST(Watchdog, ArrowsChooseTheBoxWhoseTitleStandsOut) {
  auto widget = WatchdogWidget::create({"a", "b", "c"}, {});
  tui::Buffer buffer(tui::Rect{0, 0, 8, 12});
  const auto reversed = [&](uint16_t y) { return tui::has(buffer.at(1, y).style().add, tui::Modifier::Reversed); };
  EXPECT_EQ(draw(*widget, buffer, true)[3], "┌b─────┐");
  EXPECT_TRUE(reversed(0));
  EXPECT_FALSE(reversed(3));
  for (Kind key : {Kind::Left, Kind::Right, Kind::Right, Kind::Right, Kind::Left}) press(*widget, key);
  EXPECT_EQ(widget->chosen(), 1u);
  draw(*widget, buffer, true);
  EXPECT_FALSE(reversed(0));
  EXPECT_TRUE(reversed(3));
  draw(*widget, buffer, false);
  EXPECT_FALSE(reversed(3)) << "not without the focus";

  const auto hinted = [](const WatchdogWidget& w) {
    std::string keys;
    for (const state::KeyHelp& row : w.keys().keys) keys += std::string(row.hint.keys) + " ";
    return keys;
  };
  EXPECT_EQ(hinted(*widget), "↑ ↓ PgUp PgDn Home End ← → x R ");
  EXPECT_EQ(hinted(*WatchdogWidget::create({"a"}, {})), "↑ ↓ PgUp PgDn Home End x R ")
      << "one box: nothing to choose";
}

// The supervision starts once the widget is placed; "x" and "R" act on the chosen box alone.
TEST(Watchdog, StartStopAndRestartAreEffectsOnItsSupervision) {
  auto widget = WatchdogWidget::create({"a", "b"}, {});
  const auto effect = [&](state::Effects effects) -> state::Effect {
    EXPECT_EQ(effects.size(), 1u);
    return effects.empty() ? state::Effect{} : std::move(effects[0]);
  };
  const state::Effect started = effect(widget->startup());
  ASSERT_TRUE(std::holds_alternative<fx::Supervise>(started));
  EXPECT_EQ(std::get<fx::Supervise>(started).supervision, widget->supervision());

  press(*widget, Kind::Right);
  const state::Effect stop = effect(press(*widget, U'x').effects);
  ASSERT_TRUE(std::holds_alternative<fx::StopCommand>(stop));
  EXPECT_EQ(std::get<fx::StopCommand>(stop).supervision, widget->supervision());
  EXPECT_EQ(std::get<fx::StopCommand>(stop).command, 1u);

  press(*widget, Kind::Left);
  const state::Effect restart = effect(press(*widget, U'R').effects);
  ASSERT_TRUE(std::holds_alternative<fx::RestartCommand>(restart));
  EXPECT_EQ(std::get<fx::RestartCommand>(restart).supervision, widget->supervision());
  EXPECT_EQ(std::get<fx::RestartCommand>(restart).command, 0u);
}

// End keeps every box on its last lines as they come, until a scroll key; a box whose last line is out of sight
// counts the lines written since it was last in sight, as far as they are below the box.
TEST(Watchdog, EndFollowsAndBoxesCountWhatIsNewBelow) {
  auto widget = WatchdogWidget::create({"c"}, {});  // never started: the test writes the log
  platform::LineLog& log = *widget->logs()[0].lines;
  const auto write = [&](int from, int to) {
    for (int i = from; i <= to; ++i) log.push_line(std::to_string(i));
  };
  tui::Buffer buffer(tui::Rect{0, 0, 20, 6});
  draw(*widget, buffer);
  write(1, 10);
  Rows rows = draw(*widget, buffer);
  EXPECT_EQ(rows[1], "│1                 │");
  EXPECT_EQ(rows[5], "└────[+6 new lines]┘");

  press(*widget, Kind::End);
  rows = draw(*widget, buffer);
  EXPECT_EQ(rows[1], "│7                 │");
  EXPECT_EQ(rows[5], "└──────────────────┘");
  write(11, 12);
  rows = draw(*widget, buffer);
  EXPECT_EQ(rows[4], "│12                │") << "following";

  press(*widget, Kind::Up);
  write(13, 15);
  rows = draw(*widget, buffer);
  EXPECT_EQ(rows[1], "│8                 │") << "no longer following";
  EXPECT_EQ(rows[5], "└────[+3 new lines]┘") << "line 12 was seen";
  press(*widget, Kind::PageDown);
  rows = draw(*widget, buffer);
  EXPECT_EQ(rows[4], "│15                │");
  EXPECT_EQ(rows[5], "└──────────────────┘");
  write(16, 16);
  EXPECT_EQ(draw(*widget, buffer)[5], "└─────[+1 new line]┘");
}

}  // namespace
}  // namespace dyx::widgets
