/*
 * Reads an AppConfig, or a single MenuItem, from YAML text or a JSON value, driven by per-record
 * field tables that map each key to a member pointer. A record is read by key from a mapping or
 * object, or by position from a JSON array. RecordBuilder fills the members, tracks which were
 * present and fails when a required one is missing. Bad values go into a Report with a pointer
 * path kept by Report::Step, and reading goes on, so one pass gathers every finding. read_whole
 * then turns a failed read into a failure whose text is its first error.
 */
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

// Selects an overload of read, fields or positional_fields by type alone, with no value needed.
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
  // The array size must equal the number of entries; positions 0 to 24 form the positional layout.
  static const std::array<Field<MenuItem>, 26> table{{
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
      {"stderr", &MenuItem::stderr_lines},
  }};
  return table;
}

// The positional form holds the fields up to "modal"; keys added since are read from mappings only, so that
// positional entries written before them still read.
constexpr size_t positional_fields(Tag<MenuItem>) { return 25; }

const auto& fields(Tag<AppConfig>) {
  static const std::array<Field<AppConfig>, 3> table{{
      {"header", &AppConfig::header},
      {"logo", &AppConfig::logo},
      {"menu", &AppConfig::menu},
  }};
  return table;
}
// All three fields are positional, in table order: header, logo, menu.
constexpr size_t positional_fields(Tag<AppConfig>) { return 3; }

template <class Record>
bool is_required(const Member<Record>& member) {
  // Only a plain std::string and the menu list are required; every std::optional alternative may
  // be absent.
  return std::holds_alternative<std::string Record::*>(member) ||
         std::holds_alternative<std::vector<MenuItem> Record::*>(member);
}

// Strips std::optional so that set reads the inner type: an optional<uint32_t> member is read with
// Tag<uint32_t>.
template <class T>
struct Unwrapped {
  using type = T;
};
template <class T>
struct Unwrapped<std::optional<T>> {
  using type = T;
};

// --- Findings. A record reads on past a bad field, so that one read reports every problem of the document.

class Report {
 public:
  void add(platform::Severity severity, std::string text, const YamlNode* place) {
    // Line and column stay 0 unless a YAML node is given to place_at; the pointer is the Step path
    // at the time of the call, such as /menu/2/title.
    platform::Finding finding{severity, std::move(text), 0, 0, pointer()};
    if (place) finding.place_at(*place);
    findings_.push_back(std::move(finding));
  }
  // Findings on JSON values get no line or column, only the pointer.
  void add(platform::Severity severity, std::string text, const Json*) {
    add(severity, std::move(text), static_cast<const YamlNode*>(nullptr));
  }

  // Steps into a member or element for the pointers of findings made there.
  class Step {
   public:
    // The name is pushed on construction and popped in the destructor, so the path stays balanced
    // even when a read returns early.
    Step(Report& report, std::string name) : report_(report) { report_.path_.push_back(std::move(name)); }
    ~Step() { report_.path_.pop_back(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    Report& report_;
  };

  // Rvalue-qualified: it moves the findings out, so it belongs at the end of a read.
  std::vector<platform::Finding> take() && { return std::move(findings_); }

 private:
  std::string pointer() const {
    std::string out;
    for (const std::string& name : path_) out += "/" + name;
    return out;
  }

  std::vector<platform::Finding> findings_;
  std::vector<std::string> path_;
};

// A failed read whose findings are in the report already.
constexpr std::string_view kReported = "";

// --- Leaf values. A YAML scalar is typed by the core schema and then read like the JSON value it stands for;
// only text fields differ: they keep a scalar's characters whatever type those spell.

bool is_null(const Json& value) { return value.is_null(); }
bool is_null(const YamlNode& node) { return node.kind == YamlNode::Kind::Null; }

Result<std::string> read(const Json& value, Tag<std::string>, Report&) {
  if (const auto* text = value.get_ptr<const std::string*>()) return *text;
  return fail("expected a string");
}
Result<std::string> read(const YamlNode& node, Tag<std::string>, Report&) {
  if (node.is_scalar()) return node.text;
  return fail("expected a scalar");
}

Result<bool> read(const Json& value, Tag<bool>, Report&) {
  if (value.is_boolean()) return value.get<bool>();
  return fail("expected a boolean");
}

template <class Int>
Result<Int> read_integer(const Json& value) {
  // Unsigned and signed JSON integers are range-checked separately before the cast: 4294967296 and
  // -1 are both out of range for uint32_t. Floats, strings and booleans fail as not integers.
  if (value.is_number_unsigned()) {
    if (std::in_range<Int>(value.get<uint64_t>())) return static_cast<Int>(value.get<uint64_t>());
  } else if (value.is_number_integer()) {
    if (std::in_range<Int>(value.get<int64_t>())) return static_cast<Int>(value.get<int64_t>());
  } else {
    return fail("expected an integer");
  }
  return fail(compact_json(value) + " is out of range");
}
Result<uint32_t> read(const Json& value, Tag<uint32_t>, Report&) { return read_integer<uint32_t>(value); }
Result<int32_t> read(const Json& value, Tag<int32_t>, Report&) { return read_integer<int32_t>(value); }

template <class T>
  requires std::is_arithmetic_v<T>
Result<T> read(const YamlNode& node, Tag<T> tag, Report& report) {
  return read(platform::yaml_scalar_value(node), tag, report);
}

// --- Containers.

const std::vector<YamlNode>* sequence(const YamlNode& node) {
  return node.kind == YamlNode::Kind::Sequence ? &node.items : nullptr;
}
const Json::array_t* sequence(const Json& value) { return value.get_ptr<const Json::array_t*>(); }

const YamlNode* place_of(const YamlNode& node) { return &node; }
const Json* place_of(const Json& value) { return &value; }

template <class Record, class V>
Result<Record> read_record(const V& value, Report& report);

template <class V>
Result<MenuItem> read(const V& value, Tag<MenuItem>, Report& report) {
  return read_record<MenuItem>(value, report);
}

// A list of records reads every element; a list of leaves stops at its first bad one.
template <class V, class T>
Result<std::vector<T>> read(const V& value, Tag<std::vector<T>>, Report& report) {
  const auto* elements = sequence(value);
  if (!elements) return fail("expected a list");
  std::vector<T> out;
  out.reserve(elements->size());
  bool reported = false;
  for (size_t i = 0; i < elements->size(); ++i) {
    Report::Step step(report, std::to_string(i));
    // Each element is read under a Step named by its index. A failure that was already reported is
    // noted and the loop goes on; any other failure ends the list with its index, as in "[3]:
    // expected a string".
    auto item = read((*elements)[i], Tag<T>{}, report);
    if (item) {
      out.push_back(std::move(item).value());
    } else if (item.error() == kReported) {
      reported = true;
    } else {
      return fail("[" + std::to_string(i) + "]: " + item.error());
    }
  }
  // If any element reported, the whole list fails as reported even though other elements read, and
  // the record holding it fails too.
  if (reported) return fail(std::string(kReported));
  return out;
}

// --- Records.

template <class Record>
class RecordBuilder {
 public:
  // The size of the record's field table, 26 for MenuItem and 3 for AppConfig; it sizes present_
  // and seen.
  static constexpr size_t kFieldCount = std::tuple_size_v<std::decay_t<decltype(fields(Tag<Record>{}))>>;

  static std::optional<size_t> index_of(std::string_view key) {
    const auto& table = fields(Tag<Record>{});
    for (size_t i = 0; i < table.size(); ++i) {
      if (table[i].key == key) return i;
    }
    return std::nullopt;
  }

  // A bad value is reported at its place; the record then fails when finished.
  template <class V>
  void set(size_t index, const V& value, Report& report) {
    const Field<Record>& field = fields(Tag<Record>{})[index];
    // A null value counts as absent: the member keeps its default, and a required field is then
    // reported missing by finish.
    if (is_null(value)) return;
    present_[index] = true;
    Report::Step step(report, std::string(field.key));
    std::visit(
        [&](auto member) {
          // member is the alternative the variant holds, so slot has the member's declared type,
          // and the read overload is chosen from it at compile time.
          auto& slot = record_.*member;
          auto read_value = read(value, Tag<typename Unwrapped<std::decay_t<decltype(slot)>>::type>{}, report);
          if (read_value) {
            slot = std::move(read_value).value();
            return;
          }
          // Every bad value sets failed_. A failure already reported inside a nested record or
          // list gets no second finding; any other gets one prefixed with the key, such as "title:
          // expected a scalar".
          failed_ = true;
          if (read_value.error() == kReported) return;
          report.add(platform::Severity::Error, std::string(field.key) + ": " + read_value.error(), place_of(value));
        },
        field.member);
  }

  // The duplicate is reported at its key, and the value read first stays in the record.
  void duplicate(std::string_view key, const YamlNode& place, Report& report) {
    failed_ = true;
    report.add(platform::Severity::Error, "duplicate field \"" + std::string(key) + "\"", &place);
  }

  template <class V>
  Result<Record> finish(const V& whole, Report& report) && {
    const auto& table = fields(Tag<Record>{});
    // Each absent required field gets its own finding, placed at the whole record; the record
    // fails if any set, duplicate or missing field failed.
    for (size_t i = 0; i < table.size(); ++i) {
      if (!present_[i] && is_required(table[i].member)) {
        failed_ = true;
        report.add(platform::Severity::Error, "missing field \"" + std::string(table[i].key) + "\"", place_of(whole));
      }
    }
    if (failed_) return fail(std::string(kReported));
    return std::move(record_);
  }

 private:
  Record record_{};
  std::array<bool, kFieldCount> present_{};
  bool failed_ = false;
};

template <class Record>
std::vector<std::string_view> field_keys() {
  std::vector<std::string_view> keys;
  for (const auto& field : fields(Tag<Record>{})) keys.push_back(field.key);
  return keys;
}

template <class Record>
void unknown_key(const YamlNode& key, Report& report) {
  // Built once per record type and shared by later calls; the severity comes from
  // unknown_key_finding as given.
  static const std::vector<std::string_view> known = field_keys<Record>();
  platform::Finding finding = platform::unknown_key_finding(key, known);
  report.add(finding.severity, std::move(finding.text), &key);
}

template <class Record>
Result<Record> read_by_key(const YamlNode& mapping, Report& report) {
  RecordBuilder<Record> builder;
  // seen is kept apart from present_, which stays false for null values, so a key that repeats
  // after a null value is still reported as a duplicate.
  std::array<bool, RecordBuilder<Record>::kFieldCount> seen{};
  for (const auto& [key, value] : mapping.entries) {
    // Non-scalar keys are skipped without a finding.
    if (!key.is_scalar()) continue;
    const auto index = RecordBuilder<Record>::index_of(key.text);
    if (!index) {
      unknown_key<Record>(key, report);
    } else if (seen[*index]) {
      builder.duplicate(key.text, key, report);
    } else {
      seen[*index] = true;
      builder.set(*index, value, report);
    }
  }
  return std::move(builder).finish(mapping, report);
}

template <class Record>
Result<Record> read_by_key(const Json& object, Report& report) {
  RecordBuilder<Record> builder;
  // Keys not in the table are skipped without a finding.
  for (const auto& [key, value] : object.items()) {
    const auto index = RecordBuilder<Record>::index_of(key);
    if (index) builder.set(*index, value, report);
  }
  return std::move(builder).finish(object, report);
}

template <class Record>
Result<Record> read_by_position(const Json& array, Report& report) {
  constexpr size_t kCount = positional_fields(Tag<Record>{});
  static_assert(kCount <= RecordBuilder<Record>::kFieldCount);
  // The length must equal the positional count exactly: a MenuItem array of 26 elements fails
  // before any field is read, and that failure is not in the report yet.
  if (array.size() != kCount) {
    return fail("expected " + std::to_string(kCount) + " elements, found " + std::to_string(array.size()));
  }
  RecordBuilder<Record> builder;
  for (size_t i = 0; i < kCount; ++i) builder.set(i, array[i], report);
  return std::move(builder).finish(array, report);
}

template <class Record, class V>
Result<Record> read_record(const V& value, Report& report) {
  // YAML records must be mappings; only JSON also accepts the positional array form.
  if constexpr (std::is_same_v<V, YamlNode>) {
    if (value.kind == YamlNode::Kind::Mapping) return read_by_key<Record>(value, report);
    return fail("expected a mapping");
  } else {
    if (value.is_object()) return read_by_key<Record>(value, report);
    if (value.is_array()) return read_by_position<Record>(value, report);
    return fail("expected an object or an array");
  }
}

// The whole read: the record, or every finding with the first error as the failure's text.
template <class Record, class V>
Result<Record> read_whole(const V& value, std::vector<platform::Finding>& findings) {
  Report report;
  auto record = read_record<Record>(value, report);
  findings = std::move(report).take();
  if (record) return record;
  // A failure not yet reported, such as a wrong top-level type or a bad array length, becomes a
  // finding; only YAML gets a position for it.
  if (record.error() != kReported) {
    platform::Finding whole{platform::Severity::Error, std::move(record).error(), 0, 0, {}};
    if constexpr (std::is_same_v<V, YamlNode>) whole.place_at(value);
    findings.push_back(std::move(whole));
  }
  // The failure text is the first Error finding, led by "line:column: " when it has a position, or
  // else by its pointer, as in "/menu/0/title: title: expected a string". Warnings stay in
  // findings but are never chosen.
  for (const platform::Finding& finding : findings) {
    if (finding.severity != platform::Severity::Error) continue;
    std::string where = finding.line > 0 ? std::to_string(finding.line) + ":" + std::to_string(finding.column) + ": "
                                         : finding.pointer.empty() ? "" : finding.pointer + ": ";
    return fail(where + finding.text);
  }
  // Reached when no finding has Error severity.
  return fail("unreadable");
}

template <class Record>
Result<Record> from_yaml(std::string_view text, std::vector<platform::Finding>& findings) {
  auto tree = platform::parse_yaml(text);
  if (!tree) {
    // A parse error gives a single finding; the failure text carries a position only when both
    // line and column are known.
    findings = {platform::yaml_error_finding(tree.error())};
    const platform::YamlError& error = tree.error();
    if (!error.line || !error.column) return fail(error.message);
    return fail(std::to_string(*error.line) + ":" + std::to_string(*error.column) + ": " + error.message);
  }
  return read_whole<Record>(*tree, findings);
}

}  // namespace

Result<AppConfig> app_config_from_yaml(std::string_view text, std::vector<platform::Finding>& findings) {
  return from_yaml<AppConfig>(text, findings);
}
// These overloads read the same way but discard the findings, keeping only the failure text.
Result<AppConfig> app_config_from_yaml(std::string_view text) {
  std::vector<platform::Finding> findings;
  return from_yaml<AppConfig>(text, findings);
}
Result<MenuItem> menu_item_from_yaml(std::string_view text) {
  std::vector<platform::Finding> findings;
  return from_yaml<MenuItem>(text, findings);
}
Result<AppConfig> app_config_from_json(const Json& value, std::vector<platform::Finding>& findings) {
  return read_whole<AppConfig>(value, findings);
}
Result<AppConfig> app_config_from_json(const Json& value) {
  std::vector<platform::Finding> findings;
  return read_whole<AppConfig>(value, findings);
}
Result<MenuItem> menu_item_from_json(const Json& value) {
  std::vector<platform::Finding> findings;
  return read_whole<MenuItem>(value, findings);
}

}  // namespace dyx::model
