/*
 * Draws a pane's flat list of configured menu entries and turns keys and wheel turns into
 * selection moves or an activation message. The widget owns a copy of the app configuration and a
 * ScrollState whose count comes from the menu's size. Render refreshes the viewport from the area,
 * then clamps and scrolls the selection before handing row drawing to draw_menu_box. Keys go
 * through one static binding table used by both on_key and keys. Enter calls open, which only
 * reports the selected entry as a message.
 */
#include "widgets/menu.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "nav/node.hpp"
#include "platform/saturating.hpp"
#include "tui/unicode.hpp"
#include "widgets/menu_list.hpp"

namespace dyx::widgets {
namespace {

using Kind = tui::KeyCode::Kind;

// The kind of entry, after the title; a widget name the menu does not tag hides the command tag too.
std::string_view tag(const model::MenuItem& item) {
  // Without a widget, only a command item is tagged; e.g. an item with a command and no widget
  // reads "Title [cmd]".
  if (!item.widget) return item.command ? " [cmd]" : "";
  if (*item.widget == nav::kAutoloadItems) return " [autoload]";
  if (*item.widget == nav::kLazyItems) return " [lazy]";
  if (*item.widget == nav::kPanel) return " [panel]";
  return "";
}

}  // namespace

MenuWidget::MenuWidget(std::string title, model::AppConfig config)
    : title_(std::move(title)), config_(std::move(config)) {
  // The count is set only here, from the owned copy of the menu.
  list_.count = config_.menu.size();
}

std::unique_ptr<MenuWidget> MenuWidget::create(std::string title, model::AppConfig config) {
  // The constructor is private, so std::make_unique cannot reach it; new is called from inside the
  // class instead.
  return std::unique_ptr<MenuWidget>(new MenuWidget(std::move(title), std::move(config)));
}

void MenuWidget::render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t) {
  const auto& menu = config_.menu;
  // Two rows go to the top and bottom borders; the saturating subtraction keeps a height below 2
  // at zero rather than wrapping.
  list_.viewport = sat::sub<uint16_t>(area.height, 2);
  list_.clamp_selection();
  // With fewer than three rows no entry fits inside the borders, so the offset is reset instead of
  // scrolled toward a selection that cannot be shown.
  if (area.height < 3) {
    list_.offset = 0;
  } else {
    list_.keep_selection_visible();
  }
  // Only the title is cut to the inner width; the tag is appended after it, so a 10-column box
  // shows up to 10 title cells and then, e.g., " [lazy]".
  draw_menu_box(frame, area, MenuBox{title_, focused}, list_, [&](size_t i, bool selected, uint16_t columns) {
    return tui::Line(row_prefix(selected) + std::string(tui::visible_prefix(menu[i].title, columns)) +
                     std::string(tag(menu[i])));
  });
}

state::KeyTable<MenuWidget> MenuWidget::key_table() {
  using state::Show;
  using tui::KeyMatch;
  using tui::ScrollState;
  // A member pointer to the list, so state::apply can run a ScrollState move on this widget's own
  // list_.
  constexpr auto list = &MenuWidget::list_;
  // Static, so the array outlives each call that returns it.
  static constexpr state::Binding<MenuWidget> kKeys[] = {
      {KeyMatch::key(Kind::Up), state::apply<list, &ScrollState::select_up>, {"↑", "select"}},
      {KeyMatch::key(Kind::Down), state::apply<list, &ScrollState::select_down>, {"↓", "select"}},
      {KeyMatch::key(Kind::PageUp), state::apply<list, &ScrollState::select_page_up>, {"PgUp", "page", Show::Help}},
      {KeyMatch::key(Kind::PageDown), state::apply<list, &ScrollState::select_page_down>,
       {"PgDn", "page", Show::Help}},
      {KeyMatch::key(Kind::Home), state::apply<list, &ScrollState::select_home>, {"Home", "first/last entry", Show::Help}},
      {KeyMatch::key(Kind::End), state::apply<list, &ScrollState::select_end>, {"End", "first/last entry", Show::Help}},
      {KeyMatch::key(Kind::Enter), state::call<&MenuWidget::open>, {"Enter", "open"}},
  };
  return kKeys;
}

state::KeyResult MenuWidget::on_key(const tui::KeyEvent& key) { return state::press_key(key_table(), *this, key); }

state::WidgetKeys MenuWidget::keys() const {
  return {state::KeyContext::PaneMenu, state::describe_keys(key_table(), *this)};
}

state::KeyResult MenuWidget::wheel(int rows) {
  // The wheel moves the selection, not just the view, and returns an empty result, so no message
  // follows.
  list_.select_by(rows);
  return {};
}

void MenuWidget::open(state::KeyResult& result) const {
  const auto& entries = config_.menu;
  // The bound check covers an empty menu, where selected is 0 but no entry exists; Enter then
  // yields no message.
  if (list_.selected < entries.size()) result.message = state::msgs::ActivateMenuItem{entries[list_.selected]};
}

}  // namespace dyx::widgets
