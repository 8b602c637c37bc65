/*
 * Reads one JSON answer in a single pass into a ChildList. ListReader walks the whole text with a
 * JsonCursor, follows the path's object keys down to an array, and keeps only spans for each
 * element's title, id and initial text, plus its kind. ChildList::read then cuts the answer down
 * to that array's text, appends the decoded texts after it and moves every span to its place in
 * the new text. A node's full value is parsed again, through value_of, only when it is asked for.
 */
#include "model/child_list.hpp"

#include <exception>
#include <utility>

#include "platform/json_cursor.hpp"
#include "platform/json_reader.hpp"

namespace dyx::model {
namespace {

using Span = ChildList::Span;
using Node = ChildList::Node;

constexpr size_t kTitleChars = 60;

// Byte length of the first `chars` code points of valid UTF-8 text.
size_t prefix_bytes(std::string_view text, size_t chars) {
  size_t pos = 0;
  // Each step takes one lead byte and then every continuation byte (10xxxxxx) after it: for "é!"
  // (C3 A9 21) and chars 1 the result is 2. A text with fewer code points gives its whole size.
  for (size_t n = 0; n < chars && pos < text.size(); ++n) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  }
  return pos;
}

// A valid JSON text as a value.
Json value_of(std::string_view text) {
  // The direct reader is tried first and the library parse is the fallback; a text that neither
  // reads gives a default Json.
  if (std::optional<Json> value = read_json_direct(text)) return std::move(*value);
  Result<Json> parsed = parse_json(text);
  return parsed ? std::move(*parsed) : Json();
}

// Reads a whole answer, checking it as the library would, and of the list at the path only the members a node
// needs; everything else is only checked. Texts with escapes are decoded into a buffer of their own, whose spans
// carry kDecoded until the list's text is laid out.
class ListReader {
 public:
  // The top bit of a span's `at` marks an offset into decoded_ rather than into the input; read()
  // rejects inputs and decoded buffers large enough to reach it.
  static constexpr uint32_t kDecoded = uint32_t(1) << 31;

  ListReader(std::string_view in, std::span<const std::string_view> path) : cursor_(in), path_(path) {}

  // Succeeds only when the input is a single valid value with nothing after it and the path
  // reached an array. A path ending on a non-array value, or an object root with an empty path,
  // leaves found_ false.
  bool run() { return value(0, 0) && cursor_.at_end() && found_; }

  size_t list_begin() const { return list_begin_; }
  size_t list_end() const { return list_end_; }
  std::vector<Node>& nodes() { return nodes_; }
  const std::string& decoded() const { return decoded_; }

 private:
  // The level of a value that no path leads to.
  static constexpr size_t kOffPath = SIZE_MAX;

  enum class Member : uint8_t { Other, Title, Name, Id, InitialText, Widget, ExpandOnEnter, AutoExpand };

  static Member member_of(std::string_view key) {
    if (key == "title") return Member::Title;
    if (key == "name") return Member::Name;
    if (key == "id") return Member::Id;
    if (key == "initial_text") return Member::InitialText;
    if (key == "widget") return Member::Widget;
    if (key == "expand_on_enter") return Member::ExpandOnEnter;
    if (key == "auto_expand") return Member::AutoExpand;
    return Member::Other;
  }

  // What a node's members gave, the last of equal keys winning.
  struct Fields {
    Span title, name, id, initial_text;
    NodeKind kind;
  };

  // `level`: how many keys of the path led here.
  bool value(size_t depth, size_t level) {
    // An array becomes the list only at the level the whole path has reached. kOffPath never
    // equals the path's size, so arrays off the path are only checked.
    switch (cursor_.peek()) {
      case '{': return object(depth, level);
      case '[': return level == path_.size() ? list(depth) : array(depth);
      case '"': return cursor_.string().has_value();
      case 't': return cursor_.word("true");
      case 'f': return cursor_.word("false");
      case 'n': return cursor_.word("null");
      default: return number();
    }
  }

  bool number() {
    const auto read = cursor_.number();
    return read && (read->fits_64_bits() || read->as_double());
  }

  bool array(size_t depth) {
    if (depth >= size_t(kMaxJsonDepth) || !cursor_.take('[')) return false;
    if (cursor_.take(']')) return true;
    for (std::optional<bool> more = true; more; more = cursor_.separator(']')) {
      if (!*more) return true;
      if (!value(depth + 1, kOffPath)) return false;
    }
    return false;
  }

  // An object, each member's key handed to `read_member`, which reads the member's value.
  template <class ReadMember>
  bool each_member(size_t depth, ReadMember read_member) {
    if (depth >= size_t(kMaxJsonDepth) || !cursor_.take('{')) return false;
    if (cursor_.take('}')) return true;
    for (std::optional<bool> more = true; more; more = cursor_.separator('}')) {
      if (!*more) return true;
      if (cursor_.peek() != '"') return false;
      const auto key = cursor_.string();
      if (!key || !cursor_.take(':') || !read_member(key->text)) return false;
    }
    return false;
  }

  bool object(size_t depth, size_t level) {
    return each_member(depth, [&](std::string_view key) {
      size_t next = kOffPath;
      if (level < path_.size() && key == path_[level]) {
        // A later member of the same key replaces what an earlier one led to.
        found_ = false;
        next = level + 1;
      }
      return value(depth + 1, next);
    });
  }

  bool list(size_t depth) {
    if (depth >= size_t(kMaxJsonDepth)) return false;
    // A later list at the same path starts over, dropping the nodes and decoded texts of an
    // earlier one.
    nodes_.clear();
    decoded_.clear();
    list_begin_ = cursor_.position();
    if (!cursor_.take('[')) return false;
    if (!cursor_.take(']')) {
      std::optional<bool> more = true;
      // separator() gives true after a comma, false at the closing bracket and nothing on error;
      // only the error fails the read.
      while (more == true) {
        if (!node(depth + 1)) return false;
        more = cursor_.separator(']');
      }
      if (!more) return false;
    }
    list_end_ = cursor_.position();
    found_ = true;
    return true;
  }

  bool node(size_t depth) {
    cursor_.peek();
    const size_t begin = cursor_.position();
    Fields fields;
    // Only objects have members. Any other element is checked as a plain value and keeps absent
    // fields and the default kind.
    if (!(cursor_.peek() == '{' ? members(fields, depth) : value(depth, kOffPath))) return false;
    const size_t end = cursor_.position();
    Node& node = nodes_.emplace_back();
    node.value = Span{uint32_t(begin), uint32_t(end - begin)};
    // A string title wins over a string name. With neither, node_title of the node's parsed value
    // supplies the title, and that text is stored in decoded_.
    node.title = fields.title.at != Span::kAbsent ? fields.title : fields.name;
    if (node.title.at == Span::kAbsent) node.title = decoded(node_title(value_of(cursor_.input().substr(begin, end - begin))));
    node.id = fields.id;
    node.initial_text = fields.initial_text;
    node.kind = fields.kind;
    return true;
  }

  bool members(Fields& fields, size_t depth) {
    return each_member(depth, [&](std::string_view key) { return member_value(fields, member_of(key), depth + 1); });
  }

  bool member_value(Fields& fields, Member member, size_t depth) {
    Span* text = nullptr;
    std::optional<bool>* flag = nullptr;
    switch (member) {
      case Member::Title: text = &fields.title; break;
      case Member::Name: text = &fields.name; break;
      case Member::Id: text = &fields.id; break;
      case Member::InitialText: text = &fields.initial_text; break;
      case Member::ExpandOnEnter: flag = &fields.kind.expand_on_enter; break;
      case Member::AutoExpand: flag = &fields.kind.auto_expand; break;
      case Member::Widget: fields.kind.widget = NodeWidget::Other; break;
      case Member::Other: break;
    }
    // Each occurrence of a key clears what an earlier one gave. So a later non-string "title"
    // leaves the title absent, and a later non-boolean flag leaves it unset. "widget" likewise
    // stays Other unless its value is a string naming a known kind.
    if (text) *text = Span{};
    if (flag) flag->reset();
    const char next = cursor_.peek();
    if (next == '"' && (text || member == Member::Widget)) {
      const auto read = cursor_.string();
      if (!read) return false;
      if (text) *text = span_of(*read);
      if (member == Member::Widget) fields.kind.widget = node_widget(read->text);
      return true;
    }
    // Only a literal true or false sets a flag. The flag is written before word() checks the rest
    // of the literal, and a wrong literal fails the whole read.
    if (flag && (next == 't' || next == 'f')) {
      const bool on = next == 't';
      *flag = on;
      return cursor_.word(on ? "true" : "false");
    }
    return value(depth, kOffPath);
  }

  Span span_of(const JsonCursor::StringRead& read) {
    // Escaped strings are decoded copies kept in decoded_; unescaped ones are spans straight into
    // the input, measured from its start.
    if (read.escaped) return decoded(read.text);
    return Span{uint32_t(read.text.data() - cursor_.input().data()), uint32_t(read.text.size())};
  }

  Span decoded(std::string_view text) {
    const Span span{kDecoded | uint32_t(decoded_.size()), uint32_t(text.size())};
    decoded_ += text;
    return span;
  }

  JsonCursor cursor_;
  std::span<const std::string_view> path_;
  bool found_ = false;
  size_t list_begin_ = 0;
  size_t list_end_ = 0;
  std::vector<Node> nodes_;
  std::string decoded_;
};

}  // namespace

NodeWidget node_widget(std::string_view widget) {
  if (widget == kLazyItems) return NodeWidget::LazyItems;
  if (widget == kAutoloadItems) return NodeWidget::AutoloadItems;
  return NodeWidget::Other;
}

NodeKind node_kind(const Json& node) {
  NodeKind kind;
  if (const std::string* widget = json_string(node, "widget")) kind.widget = node_widget(*widget);
  kind.expand_on_enter = json_bool(node, "expand_on_enter");
  kind.auto_expand = json_bool(node, "auto_expand");
  return kind;
}

std::string node_title(const Json& node) {
  if (const std::string* title = json_string(node, "title")) return *title;
  if (const std::string* name = json_string(node, "name")) return *name;
  // A character takes at most four bytes.
  std::string text = compact_json_prefix(node, kTitleChars * 4);
  // The 240-byte prefix holds at least 60 whole code points, so cutting to 60 never keeps a
  // character the prefix split. A 300-character ASCII text gives 60 bytes.
  text.resize(prefix_bytes(text, kTitleChars));
  return text;
}

ChildList::ChildList(const std::vector<Json>& values) {
  // The values are written out as one compact array and read with an empty path, so the root array
  // is the list. If that read fails, the list stays the default empty one.
  std::string text = compact_json(Json(values));
  if (std::optional<ChildList> list = read(text, {})) *this = std::move(*list);
}

std::optional<ChildList> ChildList::read(std::string& answer, std::span<const std::string_view> path) {
  // Offsets of 31 bits, the top one marking decoded texts. Answers are bounded far below.
  if (answer.size() >= ListReader::kDecoded) return std::nullopt;
  try {
    ListReader reader(answer, path);
    if (!reader.run()) return std::nullopt;
    const size_t begin = reader.list_begin();
    const size_t list_size = reader.list_end() - begin;
    // The final text holds the list followed by the decoded buffer, so every offset must stay
    // below kAbsent, which marks a missing member.
    if (reader.decoded().size() >= ListReader::kDecoded || list_size + reader.decoded().size() >= Span::kAbsent) {
      return std::nullopt;
    }
    std::vector<Node> nodes = std::move(reader.nodes());
    // Input offsets shift left by the list's start, and decoded ones move past the list's text.
    // For `{"items":[{"title":"a"}]}` with path items, the list spans 9 to 24, so the title at 20
    // becomes 11, and a decoded offset 3 becomes 15 + 3 = 18.
    const auto place = [&](Span& span) {
      if (span.at == Span::kAbsent) return;
      span.at = (span.at & ListReader::kDecoded) ? uint32_t(list_size) + (span.at & ~ListReader::kDecoded)
                                                  : span.at - uint32_t(begin);
    };
    for (Node& node : nodes) {
      for (Span* span : {&node.value, &node.title, &node.id, &node.initial_text}) place(*span);
    }
    // Room first, so that nothing below can throw once the answer changes.
    answer.reserve(reader.list_end() + reader.decoded().size());
    // Cutting after the list's end first and then before its start leaves exactly the list's text,
    // to which decoded_ is appended.
    answer.resize(reader.list_end());
    answer.erase(0, begin);
    answer += reader.decoded();
    return ChildList(std::move(answer), list_size, std::move(nodes));
  } catch (const std::exception&) {
    // Only allocation can throw here; the value tree decides what such a text gives.
    return std::nullopt;
  }
}

Json ChildList::value(size_t i) const { return value_of(text(nodes_[i].value)); }

}  // namespace dyx::model
