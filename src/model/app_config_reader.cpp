#include "model/app_config_reader.hpp"

#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/yaml.hpp"

namespace dyx::model {
namespace {

using platform::YamlNode;

template <class T>
struct Tag {};

// Every field type a record can have; a non-optional member is a required field.
template <class Record>
using Member = std::variant<std::string Record::*, std::optional<std::string> Record::*,
                            std::optional<bool> Record::*, std::optional<uint32_t> Record::*,
                            std::optional<std::vector<std::string>> Record::*,
                            std::optional<std::vector<int32_t>> Record::*, std::vector<MenuItem> Record::*>;

template <class Record>
struct Field {
  std::string_view key;
  Member<Record> member;
};

// Declaration order, which is also the positional order.
const auto& fields(Tag<MenuItem>) {
  static const std::array<Field<MenuItem>, 25> table{{
      {"id", &MenuItem::id},
      {"title", &MenuItem::title},
      {"command", &MenuItem::command},
      {"widget", &MenuItem::widget},
      {"pane_b_title", &MenuItem::pane_b_title},
      {"path", &MenuItem::path},
      {"commands", &MenuItem::commands},
      {"sequential", &MenuItem::sequential},
      {"auto_restart", &MenuItem::auto_restart},
      {"max_retries", &MenuItem::max_retries},
      {"restart_delay_ms", &MenuItem::restart_delay_ms},
      {"stop_on_failure", &MenuItem::stop_on_failure},
      {"allowed_exit_codes", &MenuItem::allowed_exit_codes},
      {"on_panic_exit_cmd", &MenuItem::on_panic_exit_cmd},
      {"unwrap", &MenuItem::unwrap},
      {"initial_text", &MenuItem::initial_text},
      {"auto_expand", &MenuItem::auto_expand},
      {"expand_on_enter", &MenuItem::expand_on_enter},
      {"panel_layout", &MenuItem::panel_layout},
      {"panel_size", &MenuItem::panel_size},
      {"pane_a_cmd", &MenuItem::pane_a_cmd},
      {"pane_b_cmd", &MenuItem::pane_b_cmd},
      {"pane_a_yaml", &MenuItem::pane_a_yaml},
      {"pane_b_yaml", &MenuItem::pane_b_yaml},
      {"modal", &MenuItem::modal},
  }};
  return table;
}

const auto& fields(Tag<AppConfig>) {
  static const std::array<Field<AppConfig>, 3> table{{
      {"header", &AppConfig::header},
      {"logo", &AppConfig::logo},
      {"menu", &AppConfig::menu},
  }};
  return table;
}

template <class Record>
bool is_required(const Member<Record>& member) {
  return std::holds_alternative<std::string Record::*>(member) ||
         std::holds_alternative<std::vector<MenuItem> Record::*>(member);
}

template <class T>
struct Unwrapped {
  using type = T;
};
template <class T>
struct Unwrapped<std::optional<T>> {
  using type = T;
};

// --- Leaf values. A YAML scalar is typed by the core schema and then read like the JSON value it stands for;
// only text fields differ: they keep a scalar's characters whatever type those spell.

bool is_null(const Json& value) { return value.is_null(); }
bool is_null(const YamlNode& node) { return node.kind == YamlNode::Kind::Null; }

Result<std::string> read(const Json& value, Tag<std::string>) {
  if (const auto* text = value.get_ptr<const std::string*>()) return *text;
  return fail("expected a string");
}
Result<std::string> read(const YamlNode& node, Tag<std::string>) {
  if (node.is_scalar()) return node.text;
  return fail("expected a scalar");
}

Result<bool> read(const Json& value, Tag<bool>) {
  if (value.is_boolean()) return value.get<bool>();
  return fail("expected a boolean");
}

template <class Int>
Result<Int> read_integer(const Json& value) {
  if (value.is_number_unsigned()) {
    if (std::in_range<Int>(value.get<uint64_t>())) return static_cast<Int>(value.get<uint64_t>());
  } else if (value.is_number_integer()) {
    if (std::in_range<Int>(value.get<int64_t>())) return static_cast<Int>(value.get<int64_t>());
  } else {
    return fail("expected an integer");
  }
  return fail(compact_json(value) + " is out of range");
}
Result<uint32_t> read(const Json& value, Tag<uint32_t>) { return read_integer<uint32_t>(value); }
Result<int32_t> read(const Json& value, Tag<int32_t>) { return read_integer<int32_t>(value); }

template <class T>
  requires std::is_arithmetic_v<T>
Result<T> read(const YamlNode& node, Tag<T> tag) {
  return read(platform::yaml_scalar_value(node), tag);
}

// --- Containers.

const std::vector<YamlNode>* sequence(const YamlNode& node) {
  return node.kind == YamlNode::Kind::Sequence ? &node.items : nullptr;
}
const Json::array_t* sequence(const Json& value) { return value.get_ptr<const Json::array_t*>(); }

template <class Record, class V>
Result<Record> read_record(const V& value);

template <class V>
Result<MenuItem> read(const V& value, Tag<MenuItem>) {
  return read_record<MenuItem>(value);
}

template <class V, class T>
Result<std::vector<T>> read(const V& value, Tag<std::vector<T>>) {
  const auto* elements = sequence(value);
  if (!elements) return fail("expected a list");
  std::vector<T> out;
  out.reserve(elements->size());
  for (const V& element : *elements) {
    auto item = read(element, Tag<T>{});
    if (!item) return fail("[" + std::to_string(out.size()) + "]: " + item.error());
    out.push_back(std::move(item).value());
  }
  return out;
}

// --- Records.

template <class Record>
class RecordBuilder {
 public:
  static constexpr size_t kFieldCount = std::tuple_size_v<std::decay_t<decltype(fields(Tag<Record>{}))>>;

  static std::optional<size_t> index_of(std::string_view key) {
    const auto& table = fields(Tag<Record>{});
    for (size_t i = 0; i < table.size(); ++i) {
      if (table[i].key == key) return i;
    }
    return std::nullopt;
  }

  template <class V>
  Status<> set(size_t index, const V& value) {
    const Field<Record>& field = fields(Tag<Record>{})[index];
    if (is_null(value)) return Ok{};
    present_[index] = true;
    return std::visit(
        [&](auto member) -> Status<> {
          auto& slot = record_.*member;
          auto read_value = read(value, Tag<typename Unwrapped<std::decay_t<decltype(slot)>>::type>{});
          if (!read_value) return fail(std::string(field.key) + ": " + read_value.error());
          slot = std::move(read_value).value();
          return Ok{};
        },
        field.member);
  }

  Result<Record> finish() && {
    const auto& table = fields(Tag<Record>{});
    for (size_t i = 0; i < table.size(); ++i) {
      if (!present_[i] && is_required(table[i].member)) return fail("missing field " + std::string(table[i].key));
    }
    return std::move(record_);
  }

 private:
  Record record_{};
  std::array<bool, kFieldCount> present_{};
};

template <class Record, class V, class Entries>
Result<Record> read_by_key(const Entries& entries) {
  RecordBuilder<Record> builder;
  std::array<bool, RecordBuilder<Record>::kFieldCount> seen{};
  for (const auto& [key, value] : entries) {
    const std::string* name = nullptr;
    if constexpr (std::is_same_v<V, YamlNode>) {
      if (!key.is_scalar()) continue;
      name = &key.text;
    } else {
      name = &key;
    }
    const auto index = RecordBuilder<Record>::index_of(*name);
    if (!index) continue;
    if (seen[*index]) return fail("duplicate field " + *name);
    seen[*index] = true;
    if (auto status = builder.set(*index, value); !status) return fail(std::move(status).error());
  }
  return std::move(builder).finish();
}

template <class Record>
Result<Record> read_by_position(const Json::array_t& elements) {
  constexpr size_t kCount = RecordBuilder<Record>::kFieldCount;
  if (elements.size() != kCount) {
    return fail("expected " + std::to_string(kCount) + " elements, found " + std::to_string(elements.size()));
  }
  RecordBuilder<Record> builder;
  for (size_t i = 0; i < kCount; ++i) {
    if (auto status = builder.set(i, elements[i]); !status) return fail(std::move(status).error());
  }
  return std::move(builder).finish();
}

template <class Record, class V>
Result<Record> read_record(const V& value) {
  if constexpr (std::is_same_v<V, YamlNode>) {
    if (value.kind == YamlNode::Kind::Mapping) return read_by_key<Record, V>(value.entries);
    return fail("expected a mapping");
  } else {
    if (const auto* object = value.template get_ptr<const Json::object_t*>()) {
      return read_by_key<Record, V>(*object);
    }
    if (const auto* array = sequence(value)) return read_by_position<Record>(*array);
    return fail("expected an object or an array");
  }
}

template <class Record>
Result<Record> from_yaml(std::string_view text) {
  auto tree = platform::parse_yaml(text);
  if (!tree) {
    const platform::YamlError& error = tree.error();
    if (!error.line || !error.column) return fail(error.message);
    return fail(std::to_string(*error.line) + ":" + std::to_string(*error.column) + ": " + error.message);
  }
  return read_record<Record>(*tree);
}

}  // namespace

Result<AppConfig> app_config_from_yaml(std::string_view text) { return from_yaml<AppConfig>(text); }
Result<MenuItem> menu_item_from_yaml(std::string_view text) { return from_yaml<MenuItem>(text); }
Result<AppConfig> app_config_from_json(const Json& value) { return read_record<AppConfig>(value); }
Result<MenuItem> menu_item_from_json(const Json& value) { return read_record<MenuItem>(value); }

}  // namespace dyx::model
