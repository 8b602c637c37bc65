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

// The keys of the rows that are on, as the footer and the help read them.
std::string hinted(const WatchdogWidget& widget) {
  std::string keys;
  for (const state::KeyHelp& row : widget.keys().keys) keys += std::string(row.hint.keys) + " ";
  return keys;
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

  EXPECT_TRUE(widget->click(buffer.area(), 2, 11).used);
  EXPECT_EQ(widget->chosen(), 2u) << "a click chooses the box under it";
  EXPECT_TRUE(widget->click(buffer.area(), 0, 3).used);
  EXPECT_EQ(widget->chosen(), 1u) << "its border too";
  EXPECT_FALSE(widget->click(buffer.area(), 9, 3).used);

  EXPECT_EQ(hinted(*widget), "↑ ↓ PgUp PgDn Home End ← → x R / ");
  EXPECT_EQ(hinted(*WatchdogWidget::create({"a"}, {})), "↑ ↓ PgUp PgDn Home End x R / ")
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
  state::LineLog& log = *widget->logs()[0].lines;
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

// A notch of the wheel scrolls the boxes as the arrow keys do: every box moves, and none follows its log any more.
TEST(Watchdog, TheWheelScrollsEveryBoxAndStopsFollowing) {
  auto widget = with_logs({"a", "b"}, {counted(20), counted(20)});
  tui::Buffer buffer(tui::Rect{0, 0, 20, 12});  // two boxes of four lines
  press(*widget, Kind::End);
  draw(*widget, buffer);
  EXPECT_EQ(widget->scroll(), (std::vector<size_t>{17, 17}));
  EXPECT_TRUE(widget->wheel(-3).effects.empty());
  widget->logs()[0].lines->push_line("more");
  draw(*widget, buffer);
  EXPECT_EQ(widget->scroll(), (std::vector<size_t>{14, 14})) << "no longer following";
  widget->wheel(100);
  draw(*widget, buffer);
  EXPECT_EQ(widget->scroll(), (std::vector<size_t>{18, 17})) << "each box down to its last page";
}

// "/" searches the chosen box from its top row; "n" and "N" step with wrap-around; the box jumps to the match,
// which is marked, the current one in yellow; while the prompt is open it takes every key.
TEST(Watchdog, SearchTheChosenBox) {
  Rows numbered;
  for (int i = 1; i <= 12; ++i) numbered.push_back("line " + std::to_string(i));
  for (int i = 0; i < 4; ++i) numbered.push_back("end");
  auto widget = with_logs({"a", "b"}, {numbered, numbered});
  tui::Buffer buffer(tui::Rect{0, 0, 12, 12});
  draw(*widget, buffer, true);
  for (int i = 0; i < 5; ++i) press(*widget, Kind::Down);
  press(*widget, Kind::Right);
  press(*widget, U'/');
  EXPECT_TRUE(widget->captures_text());
  EXPECT_EQ(hinted(*widget), "Enter esc Backspace  ");
  for (char32_t c : std::u32string(U"line 1x")) EXPECT_TRUE(press(*widget, c).effects.empty()) << "typed";
  press(*widget, Kind::Left);
  press(*widget, Kind::Backspace);
  EXPECT_EQ(widget->chosen(), 1u) << "arrows are the prompt's";
  EXPECT_EQ(draw(*widget, buffer, true)[11], "└/line 1 ──┘");

  const auto toast = [](const state::KeyResult& result) -> std::string {
    const auto* shown = result.effects.size() == 1 ? std::get_if<fx::ShowToast>(&result.effects[0]) : nullptr;
    return shown ? shown->text : "";
  };
  struct Step {
    std::variant<Kind, char32_t> key;
    std::string toast;
    std::string top;    // the chosen box's top row, the current match
    bool below_marked;  // the row below it holds a match too
  };
  const Step steps[] = {
      {Kind::Enter, "match 2 of 4", "│line 10   │", true}, {U'n', "match 3 of 4", "│line 11   │", true},
      {U'n', "match 4 of 4", "│line 12   │", false},     {U'n', "match 1 of 4", "│line 1    │", false},
      {U'N', "match 4 of 4", "│line 12   │", false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.toast);
    EXPECT_EQ(toast(std::visit([&](auto key) { return press(*widget, key); }, step.key)), step.toast);
    EXPECT_EQ(draw(*widget, buffer, true)[7], step.top);
    EXPECT_EQ(buffer.at(1, 7).fg, tui::colors::Yellow);
    EXPECT_NE(buffer.at(1, 8).fg, tui::colors::Yellow);
    EXPECT_EQ(tui::has(buffer.at(1, 8).style().add, tui::Modifier::Reversed), step.below_marked);
  }
  EXPECT_FALSE(widget->captures_text());
  EXPECT_EQ(widget->scroll(), (std::vector<size_t>{5, 11})) << "the other box stays";
  EXPECT_EQ(toast(press(*widget, U'/')), "");
  EXPECT_EQ(draw(*widget, buffer, true)[11], "└/ ────────┘") << "the prompt opens empty";
  press(*widget, Kind::Up);
  EXPECT_EQ(draw(*widget, buffer, true)[11], "└/line 1 ──┘") << "↑ brings the last query back";
  EXPECT_EQ(toast(press(*widget, Kind::Esc)), "");
  EXPECT_FALSE(widget->captures_text());
  EXPECT_EQ(widget->scroll(), (std::vector<size_t>{5, 11})) << "Esc closes the prompt, nothing more";
}

// The log drops its oldest lines while the user searches: "n" goes on in the new lines, and the mark stays on the
// matching row.
TEST(Watchdog, SearchGoesOnWhileTheLogDropsLines) {
  auto widget = WatchdogWidget::create({"c"}, {});
  state::LineLog& log = *widget->logs()[0].lines;
  for (size_t i = 0; i < state::LineLog::kMaxLines; ++i) log.push_line(i % 1000 == 100 ? "hit" : "row");
  tui::Buffer buffer(tui::Rect{0, 0, 10, 6});
  draw(*widget, buffer, true);
  for (char32_t c : std::u32string(U"/hit")) press(*widget, c);
  press(*widget, Kind::Enter);
  for (int i = 0; i < 150; ++i) log.push_line("row");
  press(*widget, U'n');
  const Rows rows = draw(*widget, buffer, true);
  EXPECT_EQ(widget->scroll(), (std::vector<size_t>{950})) << "the second hit, moved up by 150";
  EXPECT_EQ(rows[1], "│hit     │");
  EXPECT_EQ(buffer.at(1, 1).fg, tui::colors::Yellow);
  EXPECT_NE(buffer.at(1, 2).fg, tui::colors::Yellow);
}

// A full log drops its oldest lines as new ones come: the lines being read stay where they are, until they are
// dropped themselves.
TEST(Watchdog, TheLinesBeingReadStayWhileOlderOnesAreDropped) {
  auto widget = WatchdogWidget::create({"c"}, {});
  state::LineLog& log = *widget->logs()[0].lines;
  for (size_t i = 0; i < state::LineLog::kMaxLines; ++i) log.push_line(std::to_string(i));
  tui::Buffer buffer(tui::Rect{0, 0, 10, 4});
  for (int i = 0; i < 3; ++i) press(*widget, Kind::Down);
  EXPECT_EQ(draw(*widget, buffer)[1], "│3       │");
  for (int i = 0; i < 2; ++i) log.push_line("new");
  EXPECT_EQ(draw(*widget, buffer)[1], "│3       │");
  for (int i = 0; i < 2; ++i) log.push_line("new");
  EXPECT_EQ(draw(*widget, buffer)[1], "│4       │") << "line 3 was dropped: the oldest held shows";
}

}  // namespace
}  // namespace dyx::widgets