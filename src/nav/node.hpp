#pragma once
#include <string_view>

#include "model/child_list.hpp"
#include "model/menu_item.hpp"

namespace dyx::nav {

// The kinds of entries, as their `widget` names them.
inline constexpr std::string_view kLazyItems = model::kLazyItems;
inline constexpr std::string_view kAutoloadItems = model::kAutoloadItems;
inline constexpr std::string_view kPanel = "panel";
inline constexpr std::string_view kMarkdown = "markdown";
inline constexpr std::string_view kWatchdog = "watchdog";
inline constexpr std::string_view kHeader = "header";

// Nodes of these kinds have children that come from their command.
bool is_expandable(const model::MenuItem& item);
bool is_expandable(const model::NodeKind& node);

// A child node that Enter expands and collapses, loading its children at every expansion.
bool loads_on_enter(const model::NodeKind& node);

// An autoload node that loads by itself: not "expand_on_enter", and "auto_expand" not false.
bool auto_expand_value(const model::NodeKind& node);
// The same rule on a configured item: the top-level items loaded at start-up.
bool item_autoloads(const model::MenuItem& item);

}  // namespace dyx::nav
