#pragma once
#include <string>
#include <string_view>

#include "model/menu_item.hpp"
#include "platform/json.hpp"

namespace dyx::nav {

// The kinds of entries, as their `widget` names them.
inline constexpr std::string_view kLazyItems = "lazy_items";
inline constexpr std::string_view kAutoloadItems = "autoload_items";
inline constexpr std::string_view kPanel = "panel";
inline constexpr std::string_view kMarkdown = "markdown";
inline constexpr std::string_view kWatchdog = "watchdog";
inline constexpr std::string_view kHeader = "header";

// Nodes of these kinds have children that come from their command.
bool is_expandable(const model::MenuItem& item);
bool is_expandable(const Json& node);

// A child node that Enter expands and collapses, loading its children at every expansion.
bool loads_on_enter(const Json& node);

// "title", else "name", else the first 60 characters of the compact JSON.
std::string title_from_value(const Json& node);

// An autoload node that loads by itself: not "expand_on_enter", and "auto_expand" not false.
bool auto_expand_value(const Json& node);
// The same rule on a configured item: the top-level items loaded at start-up.
bool item_autoloads(const model::MenuItem& item);

}  // namespace dyx::nav
