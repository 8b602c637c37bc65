#include "platform/json_reader.hpp"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/json_cursor.hpp"

namespace dyx {
namespace {

// Builds each value as it is read. An object's members are gathered in the order they come and go into its map
// in key order, each at the end, so that no member costs a search.
class TreeReader {
 public:
  explicit TreeReader(std::string_view in) : cursor_(in) {}

  std::optional<Json> run() {
    Json root;
    if (!value(root, 0) || !cursor_.at_end()) return std::nullopt;
    return root;
  }

 private:
  using Member = std::pair<std::string, Json>;
  static constexpr std::ptrdiff_t kFewMembers = 16;

  bool value(Json& out, size_t depth) {
    switch (cursor_.peek()) {
      case '{': return object(out, depth);
      case '[': return array(out, depth);
      case '"': return string(out);
      case 't': return literal(out, "true", true);
      case 'f': return literal(out, "false", false);
      case 'n': return literal(out, "null", nullptr);
      default: return number(out);
    }
  }

  bool array(Json& out, size_t depth) {
    if (depth >= size_t(kMaxJsonDepth) || !cursor_.take('[')) return false;
    out = Json::array();
    if (cursor_.take(']')) return true;
    auto& elements = out.get_ref<Json::array_t&>();
    for (std::optional<bool> more = true; more; more = cursor_.separator(']')) {
      if (!*more) return true;
      if (!value(elements.emplace_back(), depth + 1)) return false;
    }
    return false;
  }

  bool object(Json& out, size_t depth) {
    if (depth >= size_t(kMaxJsonDepth) || !cursor_.take('{')) return false;
    out = Json::object();
    if (cursor_.take('}')) return true;
    const size_t first = members_.size();
    for (std::optional<bool> more = true; more; more = cursor_.separator('}')) {
      if (!*more) {
        move_members(out.get_ref<Json::object_t&>(), first);
        return true;
      }
      if (cursor_.peek() != '"') return false;
      const auto key = cursor_.string();
      if (!key) return false;
      // The member is placed before its value is read: reading it may grow members_.
      const size_t at = members_.size();
      members_.emplace_back(std::string(key->text), Json());
      Json read;
      if (!cursor_.take(':') || !value(read, depth + 1)) return false;
      members_[at].second = std::move(read);
    }
    return false;
  }

  // The members from `first` on, into `map` in key order, the last of equal keys kept; members_ shrinks back.
  void move_members(Json::object_t& map, size_t first) {
    const auto begin = members_.begin() + static_cast<std::ptrdiff_t>(first);
    const auto by_key = [](const Member& a, const Member& b) { return a.first < b.first; };
    if (members_.end() - begin <= kFewMembers) {
      // Insertion sort: stable, and unlike stable_sort it takes no buffer for each small object.
      for (auto it = begin + 1; it < members_.end(); ++it) {
        for (auto at = it; at != begin && by_key(at[0], at[-1]); --at) std::iter_swap(at, at - 1);
      }
    } else if (!std::is_sorted(begin, members_.end(), by_key)) {
      std::stable_sort(begin, members_.end(), by_key);
    }
    for (auto it = begin; it != members_.end(); ++it) {
      if (it + 1 != members_.end() && it[1].first == it->first) continue;
      map.emplace_hint(map.end(), std::move(it->first), std::move(it->second));
    }
    members_.erase(begin, members_.end());
  }

  bool string(Json& out) {
    const auto read = cursor_.string();
    if (!read) return false;
    out = std::string(read->text);
    return true;
  }

  template <typename T>
  bool literal(Json& out, std::string_view text, T stored) {
    if (!cursor_.word(text)) return false;
    out = stored;
    return true;
  }

  // As the library keeps them: an integer without sign as unsigned, with one as signed ("-0" is 0), every other
  // number as a double.
  bool number(Json& out) {
    const auto read = cursor_.number();
    if (!read) return false;
    if (read->fits_64_bits()) {
      uint64_t magnitude = 0;
      for (const char digit : read->digits) magnitude = magnitude * 10 + uint64_t(digit - '0');
      if (read->negative) {
        out = static_cast<int64_t>(0 - magnitude);
      } else {
        out = magnitude;
      }
      return true;
    }
    const std::optional<double> parsed = read->as_double();
    if (!parsed) return false;
    out = *parsed;
    return true;
  }

  JsonCursor cursor_;
  std::vector<Member> members_;  // of every open object, the innermost's last
};

}  // namespace

std::optional<Json> read_json_direct(std::string_view text) {
  try {
    return TreeReader(text).run();
  } catch (const std::exception&) {
    // Only allocation can throw here; the library's reader decides what such a text gives.
    return std::nullopt;
  }
}

}  // namespace dyx
