/*
 * Sorts menu items and nodes by widget kind: which ones have command-fed children, which load each
 * time Enter expands them, and which load by themselves.
 */
#include "nav/node.hpp"

namespace dyx::nav {

using model::NodeWidget;

bool is_expandable(const model::MenuItem& item) { return item.widget == kLazyItems || item.widget == kAutoloadItems; }

// Every node widget except Other counts as expandable; the item overload instead compares the two
// kind strings.
bool is_expandable(const model::NodeKind& node) { return node.widget != NodeWidget::Other; }

bool loads_on_enter(const model::NodeKind& node) {
  // An AutoloadItems node loads on Enter only when expand_on_enter is exactly true.
  return node.widget == NodeWidget::LazyItems ||
         (node.widget == NodeWidget::AutoloadItems && node.expand_on_enter == true);
}

bool auto_expand_value(const model::NodeKind& node) {
  // The same test as item_autoloads: only a true expand_on_enter or a false auto_expand stops
  // autoloading.
  return node.widget == NodeWidget::AutoloadItems && node.expand_on_enter != true && node.auto_expand != false;
}

bool item_autoloads(const model::MenuItem& item) {
  return item.widget == kAutoloadItems && item.expand_on_enter != true && item.auto_expand != false;
}

}  // namespace dyx::nav
