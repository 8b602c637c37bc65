/*
 * Checks how one mouse gesture changes the application state, for each view and pane. outcome_of
 * builds an AppState from a Given, draws it once into a 60x20 buffer, then hands the gesture and
 * the drawn layout to apply_gesture and snapshots the result as an Outcome. run compares each case
 * against the same build with no gesture, patched only by the case's change, so any field the
 * gesture moves that the case does not name fails the comparison. Recorder sits in pane B and logs
 * the keys, clicks and wheel notches that reach it. scrolled_view turns the command log or the
 * pane widget into a short string that can be compared.
 */
#include "ui/mouse_actions.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "forms/form_widget.hpp"
#include "panes/new_panel.hpp"
#include "support/forms.hpp"
#include "support/widget_cast.hpp"
#include "support/widget_screen.hpp"
#include "tui/buffer.hpp"
#include "tui/frame.hpp"
#include "ui/screen.hpp"
#include "widgets/command_log.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/menu.hpp"
#include "widgets/watchdog.hpp"

namespace dyx::ui {
namespace {

using Gesture = tui::MouseGesture::Kind;

// A pane widget that writes down the keys and clicks that reach it.
class Recorder : public state::Widget {
 public:
  // seen_ refers to the caller's vector, so that vector must outlive every call to on_key, click
  // and wheel; typing decides what captures_text reports.
  Recorder(std::vector<std::string>& seen, bool typing) : seen_(seen), typing_(typing) {}
  void render(tui::Frame&, tui::Rect, bool, uint64_t) override {}
  state::KeyResult on_key(const tui::KeyEvent& key) override {
    seen_.push_back(tui::describe(key));
    return state::unused_key(key);
  }
  state::WidgetKeys keys() const override { return {state::KeyContext::TextView, {}}; }
  // When true, the cases expect the wheel and clicks over the menu to leave everything unchanged
  // while the pane has the keyboard.
  bool captures_text() const override { return typing_; }
  state::KeyResult click(tui::Rect area, uint16_t column, uint16_t row) override {
    // Logs the position relative to the pane's top-left corner. In the 60x20 panel view the pane
    // starts at column 30, row 4, so a click at 33,6 is logged as "click 3,2".
    seen_.push_back("click " + std::to_string(column - area.x) + "," + std::to_string(row - area.y));
    return {};
  }
  state::KeyResult wheel(int rows) override {
    // rows is signed: the cases expect 3 for one notch down and -3 for one notch up.
    seen_.push_back("wheel " + std::to_string(rows));
    return {};
  }

 private:
  std::vector<std::string>& seen_;
  bool typing_;
};

// 60x20: banner rows 0-3, the body from row 4 (menu rows from row 5), footer 19. In the panel view the menu
// takes columns 0-29 and the pane 30-59.
constexpr tui::Rect kScreen{0, 0, 60, 20};

// Describes the screen before the gesture. The defaults give the menu view with the first entry
// selected, no pane widget, the keyboard on the menu and the help closed.
struct Given {
  state::View view = state::View::Menu;
  // A recording widget in pane B; `typing` while it takes typed text.
  bool pane = false;
  bool typing = false;
  // A widget of the program's in pane B instead.
  std::function<std::unique_ptr<state::Widget>()> widget = nullptr;
  // In the command log's view: the details of its chosen command open.
  bool details = false;
  // pane_focus is applied before drawing, help_open only after it.
  bool pane_focus = false;
  bool help_open = false;
  size_t selected = 0;
};

// A snapshot of everything a gesture may change; the defaulted == compares every field, so an
// unexpected change anywhere fails the case.
struct Outcome {
  state::View view;
  size_t selected;
  size_t output_offset;
  bool pane_focus;
  bool help_open;
  std::vector<std::string> seen;
  // Where the command log or the widget in pane B stands (scrolled_view).
  std::string scrolled;
  bool operator==(const Outcome&) const = default;
};

// gtest finds this function and uses it to print an Outcome in failure messages, field by field.
void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "view " << state::view_name(o.view) << ", selected " << o.selected << ", output offset " << o.output_offset
      << ", pane focus " << o.pane_focus << ", help " << o.help_open << ", seen {";
  for (const std::string& s : o.seen) *os << s << "; ";
  *os << "}, scrolled " << o.scrolled;
}

// Joins the numbers with commas: {3, 3} gives "3,3", and an empty list gives an empty string.
std::string joined(const std::vector<size_t>& numbers) {
  std::string out;
  for (size_t n : numbers) out += (out.empty() ? "" : ",") + std::to_string(n);
  return out;
}

// The window or selection of the command log or of the widget in pane B; for a form, its focus and whether the
// focused field shows when drawn.
std::string scrolled_view(const state::AppState& app) {
  // The command log takes precedence; the pane widget is examined only when there is no command
  // log.
  if (app.command_log) {
    const state::CommandLogView& log = *app.command_log;
    // With details open, the details' scroll offset is reported and the list's chosen row is
    // ignored.
    if (log.details) return "details at " + std::to_string(log.details->view.scroll.offset);
    return "log row " + std::to_string(log.list.scroll.selected);
  }
  state::Widget* widget = app.panel ? app.panel->content.get() : nullptr;
  if (widget == nullptr) return "";
  // Any widget that exposes a TextView reports its offset before the specific widget types are
  // tried.
  if (const state::TextView* text = widget->text_view()) return "text at " + std::to_string(text->scroll.offset);
  if (const auto* menu = state::widget_as<widgets::MenuWidget>(widget)) {
    return "menu row " + std::to_string(menu->selected());
  }
  if (const auto* watchdog = state::widget_as<widgets::WatchdogWidget>(widget)) {
    return "boxes at " + joined(watchdog->scroll());
  }
  if (const auto* form = state::widget_as<forms::FormWidget>(widget)) {
    // Drawn at the pane's size in the panel view, 30 columns by 15 rows (screen rows 4 to 18), so
    // finding the › marker tells whether the focused field lies within the form's visible window.
    testing::WidgetScreen pane(30, 15);
    bool focus_shown = false;
    for (const std::string& row : pane.draw(*widget)) focus_shown = focus_shown || row.find("›") != std::string::npos;
    return "field " + std::to_string(form->form().selected) + (focus_shown ? " shown" : " out of view");
  }
  // Other widgets, and an empty pane, give an empty string, so they compare equal before and after
  // the gesture.
  return "";
}

// 30 commands, newest first; the chosen one's details are 50 lines long when open.
state::CommandLogView command_log(bool details) {
  // Records are pushed with ids 30 down to 1, so the list starts with the highest id.
  state::CommandLogView log;
  for (int i = 0; i < 30; ++i) {
    auto record = std::make_shared<platform::CommandRecord>();
    record->id = uint64_t(30 - i);
    record->command = "app step " + std::to_string(i);
    log.records.push_back(std::move(record));
  }
  // Rows are derived only after all 30 records are in place.
  log.rows = widgets::command_log_rows(log.records);
  if (details) {
    log.details.emplace();
    log.details->text = platform::LineText(testing::numbered_lines(50));
  }
  return log;
}

// Applies the gesture, if any, to the screen as drawn from `given`.
Outcome outcome_of(const Given& given, std::optional<tui::MouseGesture> gesture) {
  // A banner height of 4 on the 60x20 screen gives the rows noted at kScreen: menu rows from row 5
  // and the footer on row 19.
  state::AppState app;
  app.banner_height = 4;
  app.config.menu.resize(12);
  for (size_t i = 0; i < app.config.menu.size(); ++i) {
    // Entry 4 gets the id "welcome", which the double-click case expects to open the Welcome view.
    app.config.menu[i].id = i == 4 ? "welcome" : "item" + std::to_string(i);
    app.config.menu[i].title = "Item " + std::to_string(i);
  }
  std::string output;
  // Fifty output lines give the JSON view enough room to scroll by a full notch.
  for (int i = 0; i < 50; ++i) output += "line " + std::to_string(i) + "\n";
  app.output_text.emplace(std::move(output));
  app.view = given.view;
  app.menu.selected = given.selected;
  std::vector<std::string> seen;
  if (given.view == state::View::Panel) {
    app.panel = panes::new_panel();
    // When both are requested, the given widget replaces the Recorder.
    if (given.pane) app.panel->content = std::make_unique<Recorder>(seen, given.typing);
    if (given.widget) app.panel->content = given.widget();
  }
  if (given.view == state::View::CommandLog) app.command_log = command_log(given.details);
  app.pane_focus = given.pane_focus;
  // Drawing first gives the state a drawn frame, including the menu viewport that draw_screen
  // records, before any gesture is applied.
  tui::Buffer buffer(kScreen);
  tui::Frame frame(buffer);
  draw_screen(frame, app);
  // help_open is set only after drawing, so the frame is drawn with the help closed.
  app.help_open = given.help_open;

  Runtime without_workers;
  // Without a gesture this returns the baseline that run patches; the layout comes from the state
  // that was just drawn.
  if (gesture) apply_gesture(app, without_workers, screen_layout(kScreen, app), *gesture);
  return {app.view, app.menu.selected, app.output.scroll.offset, app.pane_focus, app.help_open, seen,
          scrolled_view(app)};
}

// The gesture changes what `change` says, and nothing else.
struct Case {
  const char* name;
  Given given;
  tui::MouseGesture gesture;
  // Null when the gesture should change nothing at all.
  std::function<void(Outcome&)> change;
};

void run(std::span<const Case> cases) {
  for (const Case& c : cases) {
    // The baseline is rebuilt from scratch for each case, so the cases share no state.
    Outcome expected = outcome_of(c.given, std::nullopt);
    if (c.change) c.change(expected);
    EXPECT_EQ(outcome_of(c.given, c.gesture), expected) << c.name;
  }
}

constexpr auto kPanel = state::View::Panel;

// Entries e0 to e11 for the pane's own menu widget, the same count as the main menu.
model::AppConfig twelve_entries() {
  model::AppConfig config;
  config.menu.resize(12);
  for (size_t i = 0; i < config.menu.size(); ++i) config.menu[i].id = "e" + std::to_string(i);
  return config;
}

// Twenty fields: taller than the pane, the first one focused.
std::unique_ptr<state::Widget> tall_form() {
  // Twenty fields in a pane only 15 rows tall leave some fields out of view.
  std::vector<forms::FormField> fields;
  for (int i = 0; i < 20; ++i) fields.push_back(testing::text("f" + std::to_string(i)));
  return std::make_unique<forms::FormWidget>(testing::form_of(std::move(fields)));
}

// One notch moves by three: the menu selection goes from 0 to 3 or from 5 to 2, the output offset
// goes to 3, and the pane widget hears 3 or -3. An upward notch at the top keeps selection 0. Row
// 1 lies in the banner, column 45 in the pane and column 5 in the menu.
TEST(MouseActions, TheWheelScrollsWhatLiesUnderThePointer) {
  const Case cases[] = {
      {"down over the menu moves the selection", {}, {Gesture::WheelDown, 5, 8},
       [](Outcome& o) { o.selected = 3; }},
      {"up over the menu", {.selected = 5}, {Gesture::WheelUp, 5, 8}, [](Outcome& o) { o.selected = 2; }},
      {"up at the top stays", {}, {Gesture::WheelUp, 5, 8}, nullptr},
      {"down over the output view scrolls it", {.view = state::View::Json}, {Gesture::WheelDown, 10, 10},
       [](Outcome& o) { o.output_offset = 3; }},
      {"over the banner nothing moves", {}, {Gesture::WheelDown, 5, 1}, nullptr},
      {"over the pane: the widget hears the notch", {.view = kPanel, .pane = true}, {Gesture::WheelDown, 45, 10},
       [](Outcome& o) { o.seen = {"wheel 3"}; }},
      {"up over the pane", {.view = kPanel, .pane = true}, {Gesture::WheelUp, 45, 10},
       [](Outcome& o) { o.seen = {"wheel -3"}; }},
      {"not into a pane that takes typed text", {.view = kPanel, .pane = true, .typing = true, .pane_focus = true},
       {Gesture::WheelDown, 45, 10}, nullptr},
      {"over the menu of the panel view", {.view = kPanel, .pane = true}, {Gesture::WheelDown, 5, 8},
       [](Outcome& o) { o.selected = 3; }},
      {"the help closes, nothing else", {.help_open = true}, {Gesture::WheelDown, 5, 8},
       [](Outcome& o) { o.help_open = false; }},
  };
  run(cases);
}

TEST(MouseActions, EachViewAnswersTheWheelItsOwnWay) {
  using namespace widgets;
  const auto viewer = [] { return JsonViewerWidget::from_text("B", testing::numbered_lines(50)); };
  const auto menu = [] { return MenuWidget::create("M", twelve_entries()); };
  const auto watchdog = [] { return WatchdogWidget::create({"app a", "app b"}, {}); };
  constexpr auto kLog = state::View::CommandLog;
  // Each pane widget takes the same three-row notch in its own way. The viewer's offset, the pane
  // menu's row and both watchdog boxes move by 3. The form scrolls its window while the focus
  // stays on field 0. The command log moves its chosen row or, with details open, the details'
  // offset.
  const Case cases[] = {
      {"a text viewer scrolls", {.view = kPanel, .widget = viewer}, {Gesture::WheelDown, 45, 10},
       [](Outcome& o) { o.scrolled = "text at 3"; }},
      {"a pane menu moves its selection", {.view = kPanel, .widget = menu}, {Gesture::WheelDown, 45, 10},
       [](Outcome& o) { o.scrolled = "menu row 3"; }},
      {"a watchdog scrolls every box", {.view = kPanel, .widget = watchdog}, {Gesture::WheelDown, 45, 10},
       [](Outcome& o) { o.scrolled = "boxes at 3,3"; }},
      {"a form scrolls its window, the focus stays", {.view = kPanel, .widget = tall_form},
       {Gesture::WheelDown, 45, 10}, [](Outcome& o) { o.scrolled = "field 0 out of view"; }},
      {"a form at its top stays", {.view = kPanel, .widget = tall_form}, {Gesture::WheelUp, 45, 10}, nullptr},
      {"the command log moves its chosen row", {.view = kLog}, {Gesture::WheelDown, 10, 10},
       [](Outcome& o) { o.scrolled = "log row 3"; }},
      {"a command's details scroll", {.view = kLog, .details = true}, {Gesture::WheelDown, 10, 10},
       [](Outcome& o) { o.scrolled = "details at 3"; }},
      {"over the command log's banner nothing moves", {.view = kLog}, {Gesture::WheelDown, 10, 1}, nullptr},
  };
  run(cases);
}

TEST(MouseActions, ClicksSelectOpenAndGiveTheKeyboard) {
  // Menu rows start at row 5, so a click on row 7 selects entry 2 and a double click on row 9
  // opens entry 4; column 0 is the list's border. The command log's rows line up the same way: row
  // 7 is record 2 and row 8 is record 3.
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
      {"a command log row is chosen", {.view = state::View::CommandLog}, {Gesture::Click, 10, 7},
       [](Outcome& o) { o.scrolled = "log row 2"; }},
      {"a double click opens its details", {.view = state::View::CommandLog}, {Gesture::DoubleClick, 10, 8},
       [](Outcome& o) { o.scrolled = "details at 0"; }},
      {"the command log's border chooses nothing", {.view = state::View::CommandLog}, {Gesture::Click, 0, 7},
       nullptr},
      {"open details take no click", {.view = state::View::CommandLog, .details = true}, {Gesture::Click, 10, 7},
       nullptr},
      {"the help closes, nothing else", {.help_open = true}, {Gesture::DoubleClick, 5, 9},
       [](Outcome& o) { o.help_open = false; }},
  };
  run(cases);
}

}  // namespace
}  // namespace dyx::ui
