#pragma once
// A loaded children list as the navigation keeps it: of each node, the few members its row and keys need, read
// once from the answer's text, and that text itself, from which a node's whole value is read when it is opened.
// No value tree per node, so a list of a hundred thousand nodes costs about the size of its text.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.hpp"

namespace dyx::model {

inline constexpr std::string_view kLazyItems = "lazy_items";
inline constexpr std::string_view kAutoloadItems = "autoload_items";

enum class NodeWidget : uint8_t { Other, LazyItems, AutoloadItems };

// The members that decide how a node loads its children; each bool only when it is one.
struct NodeKind {
  NodeWidget widget = NodeWidget::Other;
  std::optional<bool> expand_on_enter;
  std::optional<bool> auto_expand;
};

// The kind a `widget` value names.
NodeWidget node_widget(std::string_view widget);
NodeKind node_kind(const Json& node);
// "title", else "name", else the first 60 characters of the compact JSON.
std::string node_title(const Json& node);

class ChildList {
 public:
  ChildList() = default;
  ChildList(std::initializer_list<Json> values) : ChildList(std::vector<Json>(values)) {}
  explicit ChildList(const std::vector<Json>& values);

  // The list at `path` (object keys, outermost first; none: the whole answer) of a JSON answer, which it takes.
  // Nothing, and the answer left as it was, when no list lies there or the text is left to the value tree: any
  // error, and the rare forms the direct readers leave to the library.
  static std::optional<ChildList> read(std::string& answer, std::span<const std::string_view> path);

  size_t size() const { return nodes_.size(); }
  bool empty() const { return nodes_.empty(); }
  const NodeKind& kind(size_t i) const { return nodes_[i].kind; }
  std::string_view title(size_t i) const { return text(nodes_[i].title); }
  // The members "id" and "initial_text", when they are strings.
  std::optional<std::string_view> id(size_t i) const { return member(nodes_[i].id); }
  std::optional<std::string_view> initial_text(size_t i) const { return member(nodes_[i].initial_text); }
  // The node's whole value, read from its text.
  Json value(size_t i) const;
  // The JSON text of the whole list.
  std::string_view json() const { return std::string_view(text_).substr(0, list_size_); }

  // Where a text lies in text_; `at` is kAbsent for a member that is missing or not a string.
  struct Span {
    static constexpr uint32_t kAbsent = UINT32_MAX;
    uint32_t at = kAbsent;
    uint32_t size = 0;
  };
  struct Node {
    Span value;
    Span title;
    Span id;
    Span initial_text;
    NodeKind kind;
  };

 private:
  ChildList(std::string text, size_t list_size, std::vector<Node> nodes)
      : text_(std::move(text)), list_size_(list_size), nodes_(std::move(nodes)) {}

  std::string_view text(Span span) const { return std::string_view(text_).substr(span.at, span.size); }
  std::optional<std::string_view> member(Span span) const {
    if (span.at == Span::kAbsent) return std::nullopt;
    return text(span);
  }

  // The list's JSON text, then the decoded texts of members that had escapes and the titles of untitled nodes.
  std::string text_ = "[]";
  size_t list_size_ = 2;
  std::vector<Node> nodes_;
};

}  // namespace dyx::model
