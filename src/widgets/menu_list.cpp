/*
 * Draws bordered menu lists: a generic windowed box that any list can use, and the navigation list
 * built from the app state's flattened rows. draw_menu_box copies the scroll state, sets its
 * viewport from the area, and asks the row callback only for rows inside the shown window. For the
 * navigation list, each flattened row is a header, configured item, error or loaded child. Items
 * and children are first reduced to a common Node, so one routine draws their marker, load note
 * and hint. The state's expanded, loading and children sets, all looked up by the node's key, pick
 * each row's marker and note.
 */
#include "widgets/menu_list.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model/child_list.hpp"
#include "nav/flatten.hpp"
#include "nav/keys.hpp"
#include "platform/saturating.hpp"
#include "tui/block.hpp"
#include "tui/error_look.hpp"
#include "tui/list.hpp"
#include "tui/unicode.hpp"
#include "widgets/prompt_row.hpp"
#include "widgets/spinner.hpp"

namespace dyx::widgets {
namespace {

using state::AppState;
namespace rows = state::rows;

constexpr std::string_view kDefaultHint = "Press Enter to load";

enum class Kind { Plain, Lazy, Autoload };

// Any widget other than the two loading kinds is drawn as a plain row, including the Other case
// that breaks out of the switch.
Kind kind_of(model::NodeWidget widget) {
  switch (widget) {
    case model::NodeWidget::LazyItems: return Kind::Lazy;
    case model::NodeWidget::AutoloadItems: return Kind::Autoload;
    case model::NodeWidget::Other: break;
  }
  return Kind::Plain;
}

// The parts of a row that differ between configured items and loaded children. The title is cut to what the
// row can show.
struct Node {
  Kind kind = Kind::Plain;
  std::string title;
  std::string key;
  // Kept for nodes that give no initial text of their own.
  std::string_view hint = kDefaultHint;
  bool expand_on_enter = false;
};

Node item_node(const model::MenuItem& item, uint16_t columns) {
  const model::NodeWidget widget = item.widget ? model::node_widget(*item.widget) : model::NodeWidget::Other;
  // The title is cut before markers and notes are added, so those may run past the columns.
  Node node{kind_of(widget), std::string(tui::visible_prefix(item.title, columns)), nav::menu_key(item)};
  if (item.initial_text) node.hint = tui::visible_prefix(*item.initial_text, columns);
  node.expand_on_enter = item.expand_on_enter == true;
  return node;
}

Node child_node(const rows::Child& child, uint16_t columns) {
  const model::ChildList& list = *child.list;
  const size_t i = child.index;
  Node node{kind_of(list.kind(i).widget), std::string(tui::visible_prefix(list.title(i), columns)),
            nav::row_key(child)};
  if (const auto hint = list.initial_text(i)) node.hint = tui::visible_prefix(*hint, columns);
  node.expand_on_enter = list.kind(i).expand_on_enter == true;
  return node;
}

// Marker, title and load note of an expandable node.
void append_expandable(std::string& text, const Node& node, const AppState& state) {
  // The note is chosen in order: loading, then loaded children, then autoload. A loading node
  // therefore shows the spinner even if children are stored, and an unloaded autoload node that
  // expands on Enter reads "▸ Title (press Enter)".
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
  // Only lazy nodes show the hint, and they keep it after loading, e.g. "▸ Logs (loaded) — Press
  // Enter to load".
  if (node.kind == Kind::Lazy) {
    text += " — ";
    text += node.hint;
  }
}

// Two blanks per depth level follow the selection prefix; e.g. a selected row at depth 2 starts
// with "> " and then four blanks.
std::string lead(bool selected, size_t depth) {
  std::string text = row_prefix(selected);
  for (size_t i = 0; i < depth; ++i) text += "  ";
  return text;
}

tui::Line node_line(const Node& node, std::string text, bool bullet, const AppState& state) {
  if (node.kind != Kind::Plain) {
    append_expandable(text, node, state);
  } else {
    // Only loaded children pass bullet as true; configured plain items show their title alone.
    if (bullet) text += "• ";
    text += node.title;
  }
  return tui::Line(std::move(text));
}

tui::Line row_line(const state::FlatNode& row, bool selected, uint16_t columns, const AppState& state) {
  const auto& menu = state.config.menu;
  if (const auto* header = std::get_if<rows::Header>(&row)) {
    // Headers are yellow titles with no marker or note.
    return tui::Line::styled(lead(selected, header->depth) +
                                 std::string(tui::visible_prefix(menu[header->index].title, columns)),
                             tui::Style{}.with_fg(tui::colors::Yellow));
  }
  if (const auto* item = std::get_if<rows::Item>(&row)) {
    return node_line(item_node(menu[item->index], columns), lead(selected, item->depth), false, state);
  }
  if (const auto* error = std::get_if<rows::Error>(&row)) {
    return tui::Line::styled(lead(selected, error->depth) + std::string(tui::kErrorMark) +
                                 std::string(tui::visible_prefix(*error->text, columns)),
                             tui::kErrorStyle);
  }
  // Any row not matched above is read as a child.
  const auto& child = std::get<rows::Child>(row);
  return node_line(child_node(child, columns), lead(selected, child.depth), true, state);
}

}  // namespace

void draw_menu_box(tui::Frame& frame, tui::Rect area, const MenuBox& box, const tui::ScrollState& list,
                   const MenuRowLine& row_line) {
  // A copy, so setting the viewport here leaves the caller's state, including its offset,
  // unchanged.
  tui::ScrollState window = list;
  window.viewport = sat::sub<uint16_t>(area.height, 2);
  const auto columns = sat::sub<uint16_t>(area.width, 2);
  const size_t first = window.first_shown();
  // E.g. first 8, viewport 5 and count 10 give rows 8 and 9 only.
  const size_t last = std::min(first + window.viewport, window.count);

  std::vector<tui::Line> items;
  items.reserve(last - first);
  // columns is the inner width, two less than the area's because of the borders.
  for (size_t i = first; i < last; ++i) items.push_back(row_line(i, i == list.selected, columns));

  const tui::Style border = box.focused ? tui::Style{}.with_fg(tui::colors::Orange) : tui::Style{};
  auto block = tui::Block().borders(tui::Borders::All).title(box.title).border_style(border);
  frame.render_widget(tui::List(std::move(items)).block(std::move(block)), area);
}

std::string row_prefix(bool selected) { return selected ? "> " : "  "; }

void draw_menu(tui::Frame& frame, tui::Rect area, const AppState& state) {
  const std::vector<state::FlatNode>& all = nav::flatten_nodes(state);
  // The list shows focus except when the panel view has a pane focused.
  const bool list_has_focus = !(state.view == state::View::Panel && state.pane_focus);
  // A copy whose count is the number of flattened rows; the stored menu state is not resized here.
  tui::ScrollState list = state.menu;
  list.count = all.size();
  // A filter that holds shows in the title; while it is typed, in its prompt.
  std::string title = "Menu";
  if (!state.menu_filter.empty() && !state.menu_prompt) title += " /" + state.menu_filter;
  draw_menu_box(frame, area, MenuBox{std::move(title), list_has_focus}, list,
                [&](size_t i, bool selected, uint16_t columns) { return row_line(all[i], selected, columns, state); });
  // The prompt is drawn after the box, so it covers part of the bottom border.
  if (state.menu_prompt) state.menu_prompt->render(prompt_row(area), frame.buffer());
}

}  // namespace dyx::widgets
