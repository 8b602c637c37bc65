/*
 * Checks the readers that build an AppConfig (a header, a logo and a list of menu entries) from
 * YAML text or a JSON value, and the readers for a single MenuItem. In YAML, text fields keep any
 * scalar as written, while numbers and booleans must have strict YAML types. The JSON reader takes
 * each entry either as an object or as a positional array and does not convert types. The findings
 * tests show that every problem is collected with its place, while the result carries only the
 * first error.
 */
#include "model/app_config_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dyx::model {
namespace {

// An entry with only its two required fields, every optional field absent, used as the expected
// value.
MenuItem item(std::string id, std::string title) {
  MenuItem out;
  out.id = std::move(id);
  out.title = std::move(title);
  return out;
}

// A configuration with one entry written as the given YAML mapping lines (indented under "- ").
Result<AppConfig> config_with_entry(const std::string& lines) {
  // The lines go right after the dash, so each further field must start with a line feed and four
  // spaces to line up with the first key.
  return app_config_from_yaml("header: H\nmenu:\n  - " + lines + "\n");
}

TEST(AppConfigYaml, ReadsEveryField) {
  const char* text = R"(
header: My tool
logo: art/logo.txt
menu:
  - id: all
    title: Everything
    command: run --all
    widget: watchdog
    pane_b_title: Details
    path: docs/readme.md
    commands: [serve, "watch --fast"]
    sequential: true
    auto_restart: False
    max_retries: 3
    restart_delay_ms: 0x10
    stop_on_failure: TRUE
    allowed_exit_codes: [0, -1, 2147483647]
    on_panic_exit_cmd: cleanup
    unwrap: data.rows
    initial_text: Press it
    auto_expand: false
    expand_on_enter: true
    panel_layout: vertical
    panel_size: "1:3"
    pane_a_cmd: list
    pane_b_cmd: show
    pane_a_yaml: a.yaml
    pane_b_yaml: b.yaml
    modal: true
  - {id: second, title: Two}
)";
  // The expected value of each field above: the hexadecimal 0x10 reads as 16, and the mixed-case
  // False and TRUE read as booleans.
  MenuItem all = item("all", "Everything");
  all.command = "run --all";
  all.widget = "watchdog";
  all.pane_b_title = "Details";
  all.path = "docs/readme.md";
  all.commands = std::vector<std::string>{"serve", "watch --fast"};
  all.sequential = true;
  all.auto_restart = false;
  all.max_retries = 3;
  all.restart_delay_ms = 16;
  all.stop_on_failure = true;
  all.allowed_exit_codes = std::vector<int32_t>{0, -1, 2147483647};
  all.on_panic_exit_cmd = "cleanup";
  all.unwrap = "data.rows";
  all.initial_text = "Press it";
  all.auto_expand = false;
  all.expand_on_enter = true;
  all.panel_layout = "vertical";
  all.panel_size = "1:3";
  all.pane_a_cmd = "list";
  all.pane_b_cmd = "show";
  all.pane_a_yaml = "a.yaml";
  all.pane_b_yaml = "b.yaml";
  all.modal = true;
  const AppConfig expected{"My tool", "art/logo.txt", {all, item("second", "Two")}};

  const auto config = app_config_from_yaml(text);
  ASSERT_TRUE(config.ok()) << config.error();
  EXPECT_EQ(*config, expected);
}

TEST(AppConfigYaml, TextFieldsKeepAnyScalarAsWritten) {
  // id and title keep the written text of any scalar, with only quotes removed, and a tag such as
  // !!int converts nothing. So '007' keeps its zeros and 1.50 its trailing zero.
  const std::pair<std::string, std::string> cases[] = {
      {"42", "42"},     {"'007'", "007"},   {"1.50", "1.50"},         {"true", "true"},
      {"0x1F", "0x1F"}, {"\"a: b\"", "a: b"}, {"!!str 5", "5"}, {"!!int 0x1F", "0x1F"},
  };
  for (const auto& [written, text] : cases) {
    const auto config = config_with_entry("id: " + written + "\n    title: " + written);
    ASSERT_TRUE(config.ok()) << written << ": " << config.error();
    EXPECT_EQ(config->menu.at(0).id, text);
    EXPECT_EQ(config->menu.at(0).title, text);
  }
}

TEST(AppConfigYaml, AppliesTheFieldRules) {
  struct Case {
    std::string lines;  // after "id: x\n    title: t\n    "
    bool ok;
  };
  // Integers must lie in the field's range: max_retries takes 0 to 4294967295 and exit codes take
  // signed 32-bit values, so 4294967296 and 2147483648 fail. Quoted values, floats and words like
  // yes fail unless a standard tag gives the right type, and an unknown tag like !cmd fails. A
  // null or empty value still counts as a key, so repeating it fails, while unknown keys may
  // repeat.
  const Case cases[] = {
      {"max_retries: 4294967295", true},
      {"max_retries: -1", false},
      {"max_retries: 4294967296", false},
      {"max_retries: 99999999999999999999", false},
      {"max_retries: '5'", false},
      {"max_retries: 1.0", false},
      {"restart_delay_ms: 0o17", true},
      {"sequential: yes", false},
      {"sequential: 'true'", false},
      {"sequential: 1", false},
      {"allowed_exit_codes: [-2147483648]", true},
      {"allowed_exit_codes: [2147483648]", false},
      {"allowed_exit_codes: [zero]", false},
      {"allowed_exit_codes: 0", false},
      {"commands: run", false},
      {"commands: [run, ~]", false},
      {"commands: [[nested]]", false},
      {"command: [a, b]", false},
      {"command: {a: b}", false},
      {"command: ~", true},
      {"command:", true},
      {"extra: {deep: [1, {x: y}]}\n    extra: again", true},
      {"Command: upper case is not the field", true},
      {"command: a\n    command: b", false},
      {"command: ~\n    command: b", false},
      {"sequential: !!bool true", true},
      {"max_retries: !!int '5'", true},
      {"command: !!null ''", true},
      {"sequential: !!str true", false},
      {"max_retries: !!float 5", false},
      {"max_retries: !!int five", false},
      {"command: !cmd run", false},
  };
  for (const Case& c : cases) {
    const auto config = config_with_entry("id: x\n    title: t\n    " + c.lines);
    EXPECT_EQ(config.ok(), c.ok) << c.lines << (config.ok() ? "" : " -> " + config.error());
  }
}

TEST(AppConfigYaml, NullOrMissingFieldsAreAbsent) {
  // A null command, an empty widget and a differently cased key all leave only id and title set.
  const auto config = config_with_entry("id: x\n    title: t\n    command: ~\n    widget:\n    Command: ignored");
  ASSERT_TRUE(config.ok()) << config.error();
  EXPECT_EQ(config->menu.at(0), item("x", "t"));
}

TEST(AppConfigYaml, RejectsMalformedConfigurations) {
  // Each text fails for its own reason: no menu, an entry lacking id or title, a menu that is not
  // a list of mappings, a list at the top, a repeated top-level key, two documents, empty input,
  // or an unclosed bracket.
  const std::string cases[] = {
      "header: H\nlogo: l.txt\n",               // no menu
      "menu: ~\n",                              // null is absent, and menu is required
      "menu: [{title: no id}]\n",
      "menu: [{id: no-title}]\n",
      "menu: [{id: x, title: ~}]\n",
      "menu: {id: x, title: t}\n",
      "menu: [[x, t]]\n",                       // the positional form is JSON only
      "menu: [just text]\n",
      "- menu: []\n",
      "menu: []\nmenu: []\n",
      "header: a\nheader: b\nmenu: []\n",
      "menu: []\n---\nmenu: []\n",
      "",
      "menu: [\n",
  };
  for (const std::string& text : cases) EXPECT_FALSE(app_config_from_yaml(text).ok()) << text;
}

TEST(AppConfigYaml, AcceptsAnEmptyMenuAndResolvesAliases) {
  EXPECT_EQ(app_config_from_yaml("menu: []\n").value(), (AppConfig{std::nullopt, std::nullopt, {}}));
  const char* text = R"(
defaults: &watch {widget: watchdog, max_retries: 2}
menu:
  - id: a
    title: A
    <<: *watch
    max_retries: 5
  - &b {id: b, title: B}
  - *b
)";
  // The merge key copies widget and max_retries from the anchored mapping, and the entry's own 5
  // overrides the merged 2. The alias *b repeats the anchored entry as a second equal item.
  MenuItem a = item("a", "A");
  a.widget = "watchdog";
  a.max_retries = 5;
  const auto config = app_config_from_yaml(text);
  ASSERT_TRUE(config.ok()) << config.error();
  EXPECT_EQ(config->menu, (std::vector<MenuItem>{a, item("b", "B"), item("b", "B")}));
}

TEST(MenuItemYaml, ReadsOneEntry) {
  EXPECT_EQ(menu_item_from_yaml("id: 7\ntitle: Seven\n").value(), item("7", "Seven"));
  EXPECT_FALSE(menu_item_from_yaml("id: 7\n").ok());
}

// A positional entry: id and title in the first two slots, then null, meaning absent, in every
// slot up to the requested size.
Json positional_item(size_t size) {
  Json array = Json::array({"id", "Title"});
  while (array.size() < size) array.push_back(nullptr);
  return array;
}

TEST(AppConfigJson, ReadsObjectsAndPositionalArrays) {
  MenuItem full = item("p", "P");
  full.max_retries = 4294967295u;
  full.allowed_exit_codes = std::vector<int32_t>{-1};
  full.modal = false;
  // From the slots filled here, slot 9 is max_retries, slot 12 allowed_exit_codes and slot 24
  // modal, so 25 slots reach every field.
  Json positional = positional_item(25);
  positional[0] = "p";
  positional[1] = "P";
  positional[9] = 4294967295u;
  positional[12] = {-1};
  positional[24] = false;

  // Unknown keys at the top and in an entry are ignored, and a null command reads as absent.
  const Json config = {
      {"header", "H"},
      {"unknown", {{"anything", {1, 2}}}},
      {"menu", {{{"id", "o"}, {"title", "O"}, {"command", nullptr}, {"extra", 5}}, positional}},
  };
  const auto read = app_config_from_json(config);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(*read, (AppConfig{"H", std::nullopt, {item("o", "O"), full}}));
  // A top-level array gives header, logo and menu in that order.
  EXPECT_EQ(app_config_from_json(Json::array({nullptr, "logo", Json::array()})).value(),
            (AppConfig{std::nullopt, "logo", {}}));
}

TEST(AppConfigJson, TypesAreStrict) {
  const auto with = [](const char* key, Json value) {
    Json object = {{"id", "x"}, {"title", "t"}};
    object[key] = std::move(value);
    return object;
  };
  // Unlike YAML, nothing is stringified: a number for id or a boolean for title fails. Among the
  // positional sizes tried, only exactly 25 slots passes.
  const std::pair<Json, bool> cases[] = {
      {with("id", 42), false},
      {with("title", true), false},
      {with("max_retries", 4294967295u), true},
      {with("max_retries", 4294967296u), false},
      {with("max_retries", -1), false},
      {with("max_retries", 5.0), false},
      {with("max_retries", "5"), false},
      {with("sequential", "true"), false},
      {with("sequential", 1), false},
      {with("commands", {"a", 1}), false},
      {with("commands", "a"), false},
      {with("allowed_exit_codes", {2147483648u}), false},
      {with("allowed_exit_codes", {-2147483648}), true},
      {Json::object({{"title", "t"}}), false},
      {Json::object({{"id", "x"}, {"title", nullptr}}), false},
      {positional_item(24), false},
      {positional_item(26), false},
      {positional_item(25), true},
      {Json("x"), false},
      {Json(nullptr), false},
  };
  for (const auto& [value, ok] : cases) {
    const auto read = menu_item_from_json(value);
    EXPECT_EQ(read.ok(), ok) << compact_json(value) << (read.ok() ? "" : " -> " + read.error());
  }
  EXPECT_TRUE(menu_item_from_json(parse_json(R"({"id":"x","title":"t","max_retries":7})").value()).ok());
  // Parsed as 7.0 or 7e0, the value is a floating number, so it fails where the integer 7 passes.
  EXPECT_FALSE(menu_item_from_json(parse_json(R"({"id":"x","title":"t","max_retries":7.0})").value()).ok());
  EXPECT_FALSE(menu_item_from_json(parse_json(R"({"id":"x","title":"t","max_retries":7e0})").value()).ok());
  EXPECT_FALSE(app_config_from_json(Json::object({{"header", "H"}})).ok());
  EXPECT_FALSE(app_config_from_json(Json::object({{"menu", {"not a record"}}})).ok());
}

TEST(AppConfigFindings, EveryProblemAtItsPlace) {
  const char* text =
      "header: [H]\n"
      "menu:\n"
      "  - id: a\n"
      "    titel: A\n"
      "    sequential: maybe\n"
      "  - id: b\n"
      "    title: B\n"
      "    title: C\n"
      "    commands: [x, [y]]\n";
  std::vector<platform::Finding> findings;
  const auto config = app_config_from_yaml(text, findings);
  ASSERT_FALSE(config.ok());
  EXPECT_EQ(config.error(), "1:9: header: expected a scalar") << "the first error";
  std::vector<std::string> shown;
  for (const platform::Finding& finding : findings) shown.push_back(platform::finding_line("f", finding));
  // Reading goes on past the first error, in the order met. Entry a's field problems come before
  // its missing title, which is placed at the entry's first key, 3:5. The unknown key is only a
  // warning, with a suggested spelling.
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "f:1:9: error: header: expected a scalar",
                       "f:4:5: warning: unknown key \"titel\" (did you mean \"title\"?)",
                       "f:5:17: error: sequential: expected a boolean",
                       "f:3:5: error: missing field \"title\"",
                       "f:8:5: error: duplicate field \"title\"",
                       "f:9:15: error: commands: [1]: expected a scalar",
                   }));
}

TEST(AppConfigFindings, TreeFindingsCarryThePointerOfTheirValue) {
  std::vector<platform::Finding> findings;
  const Json value = Json::object({{"menu", Json::array({Json::object({{"id", "a"}, {"title", 5}})})}});
  ASSERT_FALSE(app_config_from_json(value, findings).ok());
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].pointer, "/menu/0/title");
  EXPECT_EQ(findings[0].text, "title: expected a string");
  // A tree has no source text, so the line stays 0 and the JSON pointer gives the place.
  EXPECT_EQ(findings[0].line, 0);
}

}  // namespace
}  // namespace dyx::model
