#include "widgets/menu_list.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "nav/flatten.hpp"
#include "nav/keys.hpp"
#include "nav/node.hpp"
#include "platform/saturating.hpp"
#include "tui/block.hpp"
#include "tui/list.hpp"
#include "widgets/spinner.hpp"

namespace dyx::widgets {
namespace {

using state::AppState;
namespace rows = state::rows;

constexpr std::string_view kDefaultHint = "Press Enter to load";

enum class Kind { Plain, Lazy, Autoload };

Kind kind_of(const std::string* widget) {
  if (widget && *widget == nav::kLazyItems) return Kind::Lazy;
  if (widget && *widget == nav::kAutoloadItems) return Kind::Autoload;
  return Kind::Plain;
}

// The parts of a row that differ between configured items and loaded children.
struct Node {
  Kind kind = Kind::Plain;
  std::string title;
  std::string key;
  std::string_view hint = kDefaultHint;
  bool expand_on_enter = false;
};

Node item_node(const model::MenuItem& item) {
  Node node{kind_of(item.widget ? &*item.widget : nullptr), item.title, nav::menu_key(item)};
  if (item.initial_text) node.hint = *item.initial_text;
  node.expand_on_enter = item.expand_on_enter == true;
  return node;
}

Node child_node(const rows::Child& child) {
  Node node{kind_of(json_string(child.value, "widget")), nav::title_from_value(child.value), child.key};
  if (const std::string* hint = json_string(child.value, "initial_text")) node.hint = *hint;
  node.expand_on_enter = json_bool(child.value, "expand_on_enter") == true;
  return node;
}

// Marker, title and load note of an expandable node.
void append_expandable(std::string& text, const Node& node, const AppState& state) {
  text += state.expanded.contains(node.key) ? "▾ " : "▸ ";
  text += node.title;
  if (state.loading.contains(node.key)) {
    text += " (";
    text += spinner_frame(state.tick);
    text += " loading)";
  } else if (state.children.contains(node.key)) {
    text += node.kind == Kind::Lazy ? " (loaded)" : " (auto-loaded)";
  } else if (node.kind == Kind::Autoload) {
    text += node.expand_on_enter ? " (press Enter)" : " (auto)";
  }
  if (node.kind == Kind::Lazy) {
    text += " — ";
    text += node.hint;
  }
}

std::string lead(bool selected, size_t depth) {
  std::string text = row_prefix(selected);
  for (size_t i = 0; i < depth; ++i) text += "  ";
  return text;
}

tui::Line node_line(const Node& node, std::string text, bool bullet, const AppState& state) {
  if (node.kind != Kind::Plain) {
    append_expandable(text, node, state);
  } else {
    if (bullet) text += "• ";
    text += node.title;
  }
  return tui::Line(std::move(text));
}

tui::Line row_line(const state::FlatNode& row, bool selected, const AppState& state) {
  const auto& menu = state.config.menu;
  if (const auto* header = std::get_if<rows::Header>(&row)) {
    return tui::Line::styled(lead(selected, header->depth) + menu[header->index].title,
                             tui::Style{}.with_fg(tui::colors::Yellow));
  }
  if (const auto* item = std::get_if<rows::Item>(&row)) {
    return node_line(item_node(menu[item->index]), lead(selected, item->depth), false, state);
  }
  const auto& child = std::get<rows::Child>(row);
  return node_line(child_node(child), lead(selected, child.depth), true, state);
}

}  // namespace

void draw_menu(tui::Frame& frame, tui::Rect area, const AppState& state) {
  const std::vector<state::FlatNode> all = nav::flatten_nodes(state);
  const size_t viewport = sat::sub<uint16_t>(area.height, 2);
  const size_t first = std::min(state.menu_offset, sat::sub(all.size(), viewport));
  const size_t last = std::min(first + viewport, all.size());

  std::vector<tui::Line> items;
  items.reserve(last - first);
  for (size_t i = first; i < last; ++i) items.push_back(row_line(all[i], i == state.selected, state));

  const bool list_has_focus = !(state.view == state::View::Panel && state.pane_focus);
  draw_menu_rows(frame, area, "Menu", std::move(items), list_has_focus);
}

std::string row_prefix(bool selected) { return selected ? "> " : "  "; }

void draw_menu_rows(tui::Frame& frame, tui::Rect area, std::string title, std::vector<tui::Line> rows,
                    bool focused) {
  tui::Style border;
  if (focused) border = border.with_fg(tui::colors::Orange);
  auto block = tui::Block().borders(tui::Borders::All).title(std::move(title)).border_style(border);
  frame.render_widget(tui::List(std::move(rows)).block(std::move(block)), area);
}

}  // namespace dyx::widgets
