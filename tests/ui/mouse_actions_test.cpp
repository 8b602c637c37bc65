#include "ui/mouse_actions.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "panes/new_panel.hpp"
#include "tui/buffer.hpp"
#include "tui/frame.hpp"
#include "ui/screen.hpp"

namespace dyx::ui {
namespace {

using Gesture = tui::MouseGesture::Kind;

// A pane widget that writes down the keys and clicks that reach it.
class Recorder : public state::Widget {
 public:
  Recorder(std::vector<std::string>& seen, bool typing) : seen_(seen), typing_(typing) {}
  void render(tui::Frame&, tui::Rect, bool, uint64_t) override {}
  state::KeyResult on_key(const tui::KeyEvent& key) override {
    seen_.push_back(tui::describe(key));
    return state::unused_key(key);
  }
  state::WidgetKeys keys() const override { return {state::KeyContext::TextView, {}}; }
  bool captures_text() const override { return typing_; }
  state::KeyResult click(tui::Rect area, uint16_t column, uint16_t row) override {
    seen_.push_back("click " + std::to_string(column - area.x) + "," + std::to_string(row - area.y));
    return {};
  }

 private:
  std::vector<std::string>& seen_;
  bool typing_;
};

// 60x20: banner rows 0-3, the body from row 4 (menu rows from row 5), footer 19. In the panel view the menu
// takes columns 0-29 and the pane 30-59.
constexpr tui::Rect kScreen{0, 0, 60, 20};

struct Given {
  state::View view = state::View::Menu;
  // A recording widget in pane B; `typing` while it takes typed text.
  bool pane = false;
  bool typing = false;
  bool pane_focus = false;
  bool help_open = false;
  size_t selected = 0;
};

struct Outcome {
  state::View view;
  size_t selected;
  size_t output_offset;
  bool pane_focus;
  bool help_open;
  std::vector<std::string> seen;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "view " << state::view_name(o.view) << ", selected " << o.selected << ", output offset " << o.output_offset
      << ", pane focus " << o.pane_focus << ", help " << o.help_open << ", seen {";
  for (const std::string& s : o.seen) *os << s << "; ";
  *os << "}";
}

// Applies the gesture, if any, to the screen as drawn from `given`.
Outcome outcome_of(const Given& given, std::optional<tui::MouseGesture> gesture) {
  state::AppState app;
  app.banner_height = 4;
  app.config.menu.resize(12);
  for (size_t i = 0; i < app.config.menu.size(); ++i) {
    app.config.menu[i].id = i == 4 ? "welcome" : "item" + std::to_string(i);
    app.config.menu[i].title = "Item " + std::to_string(i);
  }
  std::string output;
  for (int i = 0; i < 50; ++i) output += "line " + std::to_string(i) + "\n";
  app.output_text.emplace(std::move(output));
  app.view = given.view;
  app.menu.selected = given.selected;
  std::vector<std::string> seen;
  if (given.view == state::View::Panel) {
    app.panel = panes::new_panel();
    if (given.pane) app.panel->content = std::make_unique<Recorder>(seen, given.typing);
  }
  app.pane_focus = given.pane_focus;
  tui::Buffer buffer(kScreen);
  tui::Frame frame(buffer);
  draw_screen(frame, app);
  app.help_open = given.help_open;

  Runtime without_workers;
  if (gesture) apply_gesture(app, without_workers, screen_layout(kScreen, app), *gesture);
  return {app.view, app.menu.selected, app.output.scroll.offset, app.pane_focus, app.help_open, seen};
}

// The gesture changes what `change` says, and nothing else.
struct Case {
  const char* name;
  Given given;
  tui::MouseGesture gesture;
  std::function<void(Outcome&)> change;
};

void run(std::span<const Case> cases) {
  for (const Case& c : cases) {
    Outcome expected = outcome_of(c.given, std::nullopt);
    if (c.change) c.change(expected);
    EXPECT_EQ(outcome_of(c.given, c.gesture), expected) << c.name;
  }
}

constexpr auto kPanel = state::View::Panel;

TEST(MouseActions, TheWheelScrollsWhatLiesUnderThePointer) {
  const Case cases[] = {
      {"down over the menu moves the selection", {}, {Gesture::WheelDown, 5, 8},
       [](Outcome& o) { o.selected = 3; }},
      {"up over the menu", {.selected = 5}, {Gesture::WheelUp, 5, 8}, [](Outcome& o) { o.selected = 2; }},
      {"up at the top stays", {}, {Gesture::WheelUp, 5, 8}, nullptr},
      {"down over the output view scrolls it", {.view = state::View::Json}, {Gesture::WheelDown, 10, 10},
       [](Outcome& o) { o.output_offset = 3; }},
      {"over the banner nothing moves", {}, {Gesture::WheelDown, 5, 1}, nullptr},
      {"over the pane: its own arrow keys", {.view = kPanel, .pane = true}, {Gesture::WheelDown, 45, 10},
       [](Outcome& o) { o.seen = {"Down", "Down", "Down"}; }},
      {"up over the pane", {.view = kPanel, .pane = true}, {Gesture::WheelUp, 45, 10},
       [](Outcome& o) { o.seen = {"Up", "Up", "Up"}; }},
      {"not into a pane that takes typed text", {.view = kPanel, .pane = true, .typing = true, .pane_focus = true},
       {Gesture::WheelDown, 45, 10}, nullptr},
      {"over the menu of the panel view", {.view = kPanel, .pane = true}, {Gesture::WheelDown, 5, 8},
       [](Outcome& o) { o.selected = 3; }},
      {"the help closes, nothing else", {.help_open = true}, {Gesture::WheelDown, 5, 8},
       [](Outcome& o) { o.help_open = false; }},
  };
  run(cases);
}

TEST(MouseActions, ClicksSelectOpenAndGiveTheKeyboard) {
  const Case cases[] = {
      {"a menu row is selected", {}, {Gesture::Click, 5, 7}, [](Outcome& o) { o.selected = 2; }},
      {"a double click opens it", {}, {Gesture::DoubleClick, 5, 9},
       [](Outcome& o) {
         o.selected = 4;
         o.view = state::View::Welcome;
       }},
      {"the border of the list selects nothing", {}, {Gesture::Click, 0, 7}, nullptr},
      {"the menu takes the keyboard from the pane", {.view = kPanel, .pane = true, .pane_focus = true},
       {Gesture::Click, 5, 7},
       [](Outcome& o) {
         o.selected = 2;
         o.pane_focus = false;
       }},
      {"not from a pane that takes typed text", {.view = kPanel, .pane = true, .typing = true, .pane_focus = true},
       {Gesture::Click, 5, 7}, nullptr},
      {"the pane takes the keyboard and hears where", {.view = kPanel, .pane = true}, {Gesture::Click, 33, 6},
       [](Outcome& o) {
         o.pane_focus = true;
         o.seen = {"click 3,2"};
       }},
      {"an empty pane takes the keyboard", {.view = kPanel}, {Gesture::Click, 45, 10},
       [](Outcome& o) { o.pane_focus = true; }},
      {"the footer does nothing", {.view = kPanel, .pane = true}, {Gesture::Click, 45, 19}, nullptr},
      {"the help closes, nothing else", {.help_open = true}, {Gesture::DoubleClick, 5, 9},
       [](Outcome& o) { o.help_open = false; }},
  };
  run(cases);
}

}  // namespace
}  // namespace dyx::ui
