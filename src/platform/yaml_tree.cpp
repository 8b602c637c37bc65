/*
 * Parses YAML text through yaml-cpp's event interface into YamlNode trees. TreeBuilder keeps a
 * stack of open collections, and each event opens a frame, closes one, or finishes a leaf. attach
 * hands each finished node to its parent frame, or makes it the root. Anchored nodes are stored as
 * shared copies and expanded on every alias, while sizes and heights carried up through attach
 * enforce the node and depth bounds. Errors inside the handler are thrown as Abort and, like
 * yaml-cpp's own exceptions, are turned into YamlError by parse_yaml.
 */
#include "platform/yaml_tree.hpp"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <charconv>
#include <istream>
#include <memory>
#include <streambuf>
#include <unordered_map>
#include <unordered_set>

#include "platform/json.hpp"

namespace dyx::platform {
namespace {

// The reader costs up to two microseconds per node and scans a flow collection whole before reporting any of
// it, so only a bound on the text keeps the worst document well under a second; no real configuration comes
// near it. Aliases count as the nodes they expand to, so an alias bomb stops at the node bound.
constexpr size_t kMaxBytes = size_t{512} << 10;
constexpr size_t kMaxNodes = 250'000;
constexpr size_t kMaxDepth = kMaxJsonDepth;

YamlError error_at(const YAML::Mark& mark, std::string message) {
  YamlError error{std::move(message), std::nullopt, std::nullopt};
  // A null mark means the reader gave no place, and the error stays unplaced; marks are 0-based
  // while YamlError is 1-based.
  if (!mark.is_null()) {
    error.line = mark.line + 1;
    error.column = mark.column + 1;
  }
  return error;
}

// Thrown from the event handler to stop the reader; caught in parse_yaml.
struct Abort {
  YamlError error;
};

// The reader wants a stream; this one reads the caller's text in place (the get area is never written).
class ViewBuffer : public std::streambuf {
 public:
  explicit ViewBuffer(std::string_view text) {
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
  }
};

// The reader's tag for a node the document gives none; a quoted or block scalar has "!".
constexpr std::string_view kNoTag = "?";
// What "!!" stands for.
constexpr std::string_view kCoreTagPrefix = "tag:yaml.org,2002:";

// "int" for "!!int"; nothing for a tag outside the core schema.
std::optional<std::string_view> core_tag_name(std::string_view tag) {
  // seq and map are listed so that collection tags count as core tags here, letting scalar_type
  // reject them with its own message.
  constexpr std::string_view kNames[] = {"null", "bool", "int", "float", "str", "seq", "map"};
  if (!tag.starts_with(kCoreTagPrefix)) return std::nullopt;
  tag.remove_prefix(kCoreTagPrefix.size());
  for (const std::string_view name : kNames) {
    if (tag == name) return name;
  }
  return std::nullopt;
}

std::string shown(std::string_view tag) {
  // Shows core tags in the short "!!int" form for messages; any other tag is shown as written.
  if (tag.starts_with(kCoreTagPrefix)) return "!!" + std::string(tag.substr(kCoreTagPrefix.size()));
  return std::string(tag);
}

Abort outside_core_schema(std::string_view tag, const YAML::Mark& mark) {
  return Abort{error_at(mark, "tag " + shown(tag) + " is not one of the core schema")};
}

// The type a scalar's tag gives it, or an error for a collection's tag or one outside the core schema.
YamlType scalar_type(std::string_view tag, const YAML::Mark& mark) {
  if (tag == "!") return YamlType::Str;
  const auto name = core_tag_name(tag);
  if (!name) throw outside_core_schema(tag, mark);
  if (name == "null") return YamlType::Null;
  if (name == "bool") return YamlType::Bool;
  if (name == "int") return YamlType::Int;
  if (name == "float") return YamlType::Float;
  if (name == "str") return YamlType::Str;
  throw Abort{error_at(mark, "a scalar cannot have the tag " + shown(tag))};
}

void check_collection_tag(std::string_view tag, std::string_view kind, const YAML::Mark& mark) {
  // Untagged, "!"-tagged and matching core tags pass; !!seq on a mapping is a mismatch, and an
  // unknown tag is outside the schema.
  if (tag == kNoTag || tag == "!" || core_tag_name(tag) == kind) return;
  if (!core_tag_name(tag)) throw outside_core_schema(tag, mark);
  throw Abort{error_at(mark, "a " + std::string(kind) + " cannot have the tag " + shown(tag))};
}

// Only an untagged plain "<<" merges; a quoted "<<" carries the Str type and is an ordinary key.
bool is_merge_key(const YamlNode& key) { return key.is_plain() && key.text == "<<"; }

// Merge keys: the mapping's own keys and the first merged source to state a key win.
void resolve_merges(YamlNode& mapping, const YAML::Mark& mark) {
  if (std::none_of(mapping.entries.begin(), mapping.entries.end(), [](const auto& e) { return is_merge_key(e.first); })) {
    return;
  }
  std::vector<std::pair<YamlNode, YamlNode>> own;
  std::vector<YamlNode> sources;
  for (auto& entry : mapping.entries) {
    if (!is_merge_key(entry.first)) {
      own.push_back(std::move(entry));
    } else if (entry.second.kind == YamlNode::Kind::Sequence) {
      for (YamlNode& item : entry.second.items) sources.push_back(std::move(item));
    } else {
      sources.push_back(std::move(entry.second));
    }
  }
  std::unordered_set<std::string> present;
  for (const auto& [key, value] : own) {
    if (key.is_scalar()) present.insert(key.text);
  }
  for (YamlNode& source : sources) {
    // Every source must be a mapping; the error is placed at the mapping that holds the merge key.
    if (source.kind != YamlNode::Kind::Mapping) throw Abort{error_at(mark, "merge key \"<<\" needs mappings")};
    for (auto& entry : source.entries) {
      // insert fails for a key already seen, so own keys beat sources and earlier sources beat
      // later ones; {a: 1, <<: [{a: 2, b: 3}, {b: 4}]} keeps a: 1 and b: 3.
      if (entry.first.is_scalar() && !present.insert(entry.first.text).second) continue;
      own.push_back(std::move(entry));
    }
  }
  mapping.entries = std::move(own);
}

// Builds the tree from the reader's events, expanding aliases into copies.
class TreeBuilder : public YAML::EventHandler {
 public:
  YamlNode take_root() { return std::move(*root_); }
  bool has_root() const { return root_.has_value(); }

  void OnDocumentStart(const YAML::Mark& mark) override {
    if (documents_++ > 0) throw Abort{error_at(mark, "more than one YAML document")};
  }
  void OnDocumentEnd() override {}

  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    YamlNode node;
    place(node, mark);
    finish_leaf(std::move(node), mark, anchor);
  }

  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                const std::string& value) override {
    YamlNode node;
    node.kind = YamlNode::Kind::Scalar;
    node.text = value;
    // Untagged non-plain scalars arrive as "!" and get Str; plain untagged ones keep no type so
    // their text decides later, while tagged ones are checked here so a bad value fails with its
    // place.
    if (tag != kNoTag) {
      node.type = scalar_type(tag, mark);
      // For example, "!!int abc" fails here because core_integer cannot read abc.
      if (!yaml_core_value(value, *node.type)) throw Abort{error_at(mark, "value does not fit its tag " + shown(tag))};
      // A !!null scalar becomes a Null node, dropping its text and type.
      if (node.type == YamlType::Null) node = YamlNode{};
    }
    place(node, mark);
    finish_leaf(std::move(node), mark, anchor);
  }

  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    // An alias to an anchor whose collection is still open would copy a node that contains itself;
    // refusing it prevents a cycle.
    if (open_anchors_.count(anchor)) throw Abort{error_at(mark, "alias refers to a node that contains it")};
    const auto found = anchors_.find(anchor);
    if (found == anchors_.end()) throw Abort{error_at(mark, "alias to an unknown anchor")};
    const Anchored& target = found->second;
    // The copy is attached at the current stack depth, so its own height must fit in the depth
    // that remains.
    if (stack_.size() + target.height > kMaxDepth) throw Abort{too_deep(mark)};
    // Each alias counts the full size of its target, so aliases that double at every level reach
    // kMaxNodes before memory runs out.
    count(target.size, mark);
    attach(YamlNode(*target.node), target.size, target.height);
  }

  void OnSequenceStart(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    check_collection_tag(tag, "seq", mark);
    open(YamlNode::Kind::Sequence, mark, anchor);
  }
  void OnSequenceEnd() override { close(); }

  void OnMapStart(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    check_collection_tag(tag, "map", mark);
    open(YamlNode::Kind::Mapping, mark, anchor);
  }
  void OnMapEnd() override {
    // Merges are resolved as the mapping ends, before it is remembered under an anchor or
    // attached, so aliases see the merged form.
    resolve_merges(stack_.back().node, stack_.back().mark);
    close();
  }

 private:
  struct Frame {
    YamlNode node;
    YAML::Mark mark;
    YAML::anchor_t anchor;
    // size counts this node and everything under it; height is 1 for a collection and 0 for a
    // leaf, raised to one more than the tallest child.
    size_t size = 1;
    size_t height = 1;
    std::optional<YamlNode> key;  // a mapping's key waiting for its value
  };
  struct Anchored {
    std::shared_ptr<const YamlNode> node;
    size_t size;
    size_t height;
  };

  static void place(YamlNode& node, const YAML::Mark& mark) {
    if (mark.is_null()) return;
    node.line = mark.line + 1;
    node.column = mark.column + 1;
  }

  static YamlError too_deep(const YAML::Mark& mark) {
    return error_at(mark, "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
  }

  void count(size_t nodes, const YAML::Mark& mark) {
    nodes_ += nodes;
    if (nodes_ > kMaxNodes) {
      throw Abort{error_at(mark, "document has more than " + std::to_string(kMaxNodes) + " nodes")};
    }
  }

  void open(YamlNode::Kind kind, const YAML::Mark& mark, YAML::anchor_t anchor) {
    // Checked before pushing, so at most kMaxDepth frames are ever open.
    if (stack_.size() >= kMaxDepth) throw Abort{too_deep(mark)};
    count(1, mark);
    Frame& frame = stack_.emplace_back();
    frame.node.kind = kind;
    place(frame.node, mark);
    frame.mark = mark;
    frame.anchor = anchor;
    // Stays marked until close, so an alias inside this collection can tell that it refers back to
    // it.
    if (anchor != YAML::NullAnchor) open_anchors_.insert(anchor);
  }

  void close() {
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    if (frame.anchor != YAML::NullAnchor) {
      open_anchors_.erase(frame.anchor);
      remember(frame.anchor, frame.node, frame.size, frame.height, frame.mark);
    }
    attach(std::move(frame.node), frame.size, frame.height);
  }

  void finish_leaf(YamlNode node, const YAML::Mark& mark, YAML::anchor_t anchor) {
    count(1, mark);
    if (anchor != YAML::NullAnchor) remember(anchor, node, 1, 0, mark);
    attach(std::move(node), 1, 0);
  }

  // The anchored node is kept as a copy, which costs as much as it holds.
  void remember(YAML::anchor_t anchor, const YamlNode& node, size_t size, size_t height, const YAML::Mark& mark) {
    // Storing the copy adds its size again, so anchoring a subtree of 1000 nodes counts 2000.
    count(size, mark);
    anchors_[anchor] = Anchored{std::make_shared<const YamlNode>(node), size, height};
  }

  // Mapping entries arrive as alternating key and value nodes; key holds the first until the
  // second comes.
  void attach(YamlNode node, size_t size, size_t height) {
    if (stack_.empty()) {
      root_ = std::move(node);
      return;
    }
    Frame& parent = stack_.back();
    parent.size += size;
    // A leaf (height 0) makes its parent at least 1, and a child collection of height 2 makes it
    // at least 3.
    parent.height = std::max(parent.height, height + 1);
    if (parent.node.kind == YamlNode::Kind::Sequence) {
      parent.node.items.push_back(std::move(node));
    } else if (!parent.key) {
      parent.key = std::move(node);
    } else {
      parent.node.entries.emplace_back(std::move(*parent.key), std::move(node));
      parent.key.reset();
    }
  }

  std::vector<Frame> stack_;
  std::optional<YamlNode> root_;
  std::unordered_map<YAML::anchor_t, Anchored> anchors_;
  std::unordered_set<YAML::anchor_t> open_anchors_;
  size_t nodes_ = 0;
  int documents_ = 0;
};

}  // namespace

Result<YamlNode, YamlError> parse_yaml(std::string_view text) {
  // Checked before any parsing; the limit is reported in KiB, as "document larger than 512 KiB".
  if (text.size() > kMaxBytes) {
    return fail(YamlError{"document larger than " + std::to_string(kMaxBytes >> 10) + " KiB", std::nullopt, std::nullopt});
  }
  try {
    ViewBuffer buffer(text);
    std::istream stream(&buffer);
    YAML::Parser parser(stream);
    TreeBuilder builder;
    while (parser.HandleNextDocument(builder)) {
    }
    if (!builder.has_root()) return fail(YamlError{"no YAML document", std::nullopt, std::nullopt});
    return builder.take_root();
  } catch (const Abort& abort) {
    return fail(abort.error);
  } catch (const YAML::DeepRecursion& e) {
    return fail(error_at(e.mark, "nesting deeper than the YAML reader allows"));
  } catch (const YAML::Exception& e) {
    return fail(error_at(e.mark, e.msg));
  } catch (const std::exception& e) {
    return fail(YamlError{e.what(), std::nullopt, std::nullopt});
  }
}

const YamlNode& yaml_node_at(const YamlNode& root, std::string_view pointer) {
  const YamlNode* node = &root;
  while (pointer.starts_with('/')) {
    pointer.remove_prefix(1);
    const size_t end = std::min(pointer.find('/'), pointer.size());
    const std::string_view step = pointer.substr(0, end);
    pointer.remove_prefix(end);
    const YamlNode* next = nullptr;
    if (node->kind == YamlNode::Kind::Mapping) {
      // Every entry is checked and the last match kept, so with duplicate keys the later one wins,
      // as in the JSON conversion.
      for (const auto& [key, value] : node->entries) {
        if (key.is_scalar() && key.text == step) next = &value;
      }
    } else if (node->kind == YamlNode::Kind::Sequence) {
      size_t index = 0;
      const auto [rest, error] = std::from_chars(step.data(), step.data() + step.size(), index);
      // The whole step must be digits and within range; "01x", or "5" for a three-item sequence,
      // names nothing.
      if (error == std::errc{} && rest == step.data() + step.size() && index < node->items.size()) {
        next = &node->items[index];
      }
    }
    // A step that names nothing ends the walk at the deepest node found; "/menu/9/title" with a
    // three-item menu yields the menu.
    if (next == nullptr) break;
    node = next;
  }
  return *node;
}

const YamlNode* find_yaml_scalar(const YamlNode& root, std::string_view text) {
  if (root.is_scalar()) return root.text == text ? &root : nullptr;
  for (const YamlNode& item : root.items) {
    if (const YamlNode* found = find_yaml_scalar(item, text)) return found;
  }
  for (const auto& entry : root.entries) {
    if (const YamlNode* found = find_yaml_scalar(entry.second, text)) return found;
  }
  return nullptr;
}

}  // namespace dyx::platform
