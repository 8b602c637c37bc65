#include "widgets/watchdog.hpp"

#include <gtest/gtest.h>

#include <chrono>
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
  for (const CmdLog& log : widget->logs()) {
    for (int i = 0; i < 1000; ++i) {
      const auto lines = log.lines->lines();
      if (!lines.empty() && lines.back() == "[done]") break;
      std::this_thread::sleep_for(10ms);
    }
  }
  return widget;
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
                                         "└──────────┘",  //
                                         "┌seq 1 9───┐",  //
                                         "│1         │",  //
                                         "│2         │",  //
                                         "│3         │",  //
                                         "│4         │",  //
                                         "└──────────┘"}));
  EXPECT_EQ(buffer.at(0, 6).fg, tui::Color::reset());

  for (int i = 0; i < 20; ++i) EXPECT_TRUE(widget->on_key(tui::KeyCode::of(Kind::Down)).empty());
  EXPECT_EQ(widget->scroll(), (std::vector<uint16_t>{20, 20}));
  const Rows rows = draw(*widget, buffer, true);
  EXPECT_EQ(widget->scroll(), (std::vector<uint16_t>{1, 6})) << "each box lowered to its last full page";
  EXPECT_EQ(rows[1], "│2         │");
  EXPECT_EQ(rows[4], "│[done]    │");
  EXPECT_EQ(rows[10], "│[done]    │");
  EXPECT_EQ(buffer.at(0, 6).fg, tui::colors::Orange);
  EXPECT_EQ(buffer.at(0, 0).fg, tui::colors::Orange);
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
    std::vector<uint16_t> scroll;
  };
  const Case cases[] = {
      {"home then down", {Kind::Down, Kind::Down, Kind::Home, Kind::Down}, {1, 1}},
      {"up stops at zero", {Kind::Up}, {0, 0}},
      {"end does nothing", {Kind::Down, Kind::End}, {1, 1}},
      {"pages by the viewport of the last drawing", {Kind::PageDown, Kind::PageDown, Kind::PageUp}, {8, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto widget = WatchdogWidget::create({"true", "true"}, {});
    tui::Buffer buffer(tui::Rect{0, 0, 10, 10});
    tui::Frame frame(buffer);
    widget->render(frame, buffer.area(), false, 0);  // viewport 8
    for (Kind key : c.keys) EXPECT_TRUE(widget->on_key(tui::KeyCode::of(key)).empty());
    EXPECT_EQ(widget->scroll(), c.scroll);
  }
}

}  // namespace
}  // namespace dyx::widgets
