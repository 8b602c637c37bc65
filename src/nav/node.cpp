#include "nav/node.hpp"

#include <cstddef>

namespace dyx::nav {
namespace {

constexpr size_t kTitleChars = 60;

bool widget_is(const Json& node, std::string_view kind) {
  const std::string* widget = json_string(node, "widget");
  return widget && *widget == kind;
}

// Byte length of the first `chars` code points of valid UTF-8 text.
size_t prefix_bytes(std::string_view text, size_t chars) {
  size_t pos = 0;
  for (size_t n = 0; n < chars && pos < text.size(); ++n) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  }
  return pos;
}

}  // namespace

bool is_expandable(const model::MenuItem& item) { return item.widget == kLazyItems || item.widget == kAutoloadItems; }

bool is_expandable(const Json& node) { return widget_is(node, kLazyItems) || widget_is(node, kAutoloadItems); }

bool loads_on_enter(const Json& node) {
  return widget_is(node, kLazyItems) || (widget_is(node, kAutoloadItems) && json_bool(node, "expand_on_enter") == true);
}

std::string title_from_value(const Json& node) {
  if (const std::string* title = json_string(node, "title")) return *title;
  if (const std::string* name = json_string(node, "name")) return *name;
  // A character takes at most four bytes.
  std::string text = compact_json_prefix(node, kTitleChars * 4);
  text.resize(prefix_bytes(text, kTitleChars));
  return text;
}

bool auto_expand_value(const Json& node) {
  return widget_is(node, kAutoloadItems) && json_bool(node, "expand_on_enter") != true &&
         json_bool(node, "auto_expand") != false;
}

bool item_autoloads(const model::MenuItem& item) {
  return item.widget == kAutoloadItems && item.expand_on_enter != true && item.auto_expand != false;
}

}  // namespace dyx::nav
