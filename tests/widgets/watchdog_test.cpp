#include "widgets/watchdog.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tui/buffer.hpp"
#include "tui/frame.hpp"

namespace dyx::widgets {
namespace {

using Rows = std::vector<std::string>;
using Kind = tui::KeyCode::Kind;
using namespace std::chrono_literals;

// A watchdog whose commands have all finished, so its logs no longer change.
std::unique_ptr<WatchdogWidget> finished(const std::vector<std::string>& commands) {
  auto widget = WatchdogWidget::create(commands, {});
  for (state::Effect& effect : widget->startup()) std::get<state::effects::StartWorker>(effect).work();
  for (int i = 0; i < 1000 && widget->supervisor()->running(); ++i) std::this_thread::sleep_for(10ms);
  return widget;
}

state::KeyResult press(WatchdogWidget& widget, Kind key) { return widget.on_key({tui::KeyCode::of(key), {}}); }
state::KeyResult press(WatchdogWidget& widget, char32_t c) {
  return widget.on_key({tui::KeyCode::character(c), {}});
}

// The work of the one effect a key gave.
std::function<void()> work_of(state::KeyResult result, const std::string& what) {
  EXPECT_EQ(result.effects.size(), 1u);
  if (result.effects.empty()) return [] {};
  auto& worker = std::get<state::effects::StartWorker>(result.effects[0]);
  EXPECT_EQ(worker.what, what);
  return std::move(worker.work);
}

Rows draw(WatchdogWidget& widget, tui::Buffer& buffer, bool focused = false) {
  buffer.reset();
  tui::Frame frame(buffer);
  widget.render(frame, buffer.area(), focused, 0);
  return buffer.lines();
}

TEST(Watchdog, BoxesShowTheirLogsAndClampTheirScroll) {
  auto widget = finished({"seq 1 4", "seq 1 9"});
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
}

TEST(Watchdog, RowsShareTheHeightByPercent) {
  auto widget = finished({"true", "true", "true"});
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

// "x" and "R" act on the chosen box alone; their log says so at once, the rest is a worker's. A command that has
// ended has nothing to stop.
TEST(Watchdog, StopAndRestartTheChosenCommand) {
  auto widget = WatchdogWidget::create({"echo one", "sh -c 'echo two; exec sleep 1000'"}, {});
  for (state::Effect& effect : widget->startup()) std::get<state::effects::StartWorker>(effect).work();
  const auto log = [&](size_t box) { return widget->logs()[box].lines->lines(); };
  for (int i = 0; i < 1000 && (log(0).size() < 2 || log(1).empty()); ++i) std::this_thread::sleep_for(10ms);

  press(*widget, Kind::Right);
  work_of(press(*widget, U'x'), "stop")();
  EXPECT_EQ(log(1), (Rows{"two", "[stopped]"}));
  EXPECT_EQ(log(0), (Rows{"one", "[done]"}));
  EXPECT_FALSE(widget->supervisor()->running());
  EXPECT_TRUE(press(*widget, U'x').effects.empty()) << "stopped already";

  press(*widget, Kind::Left);
  work_of(press(*widget, U'R'), "restart")();
  EXPECT_EQ(log(0), (Rows{"one", "[done]", "[restarted]", "one", "[done]"}));
  EXPECT_EQ(log(1), (Rows{"two", "[stopped]"}));
}

// End keeps every box on its last lines as they come, until a scroll key; a box whose last line is out of sight
// counts the lines written since it was last in sight, as far as they are below the box.
TEST(Watchdog, EndFollowsAndBoxesCountWhatIsNewBelow) {
  auto widget = WatchdogWidget::create({"c"}, {});  // never started: the test writes the log
  WatchdogLog& log = *widget->logs()[0].lines;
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
