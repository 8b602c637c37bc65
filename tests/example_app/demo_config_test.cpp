// The bundled demo configuration against the demo application: every form must be one the application can
// accept, and every file the menu names must be there.
#include "build_paths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "platform/word_split.hpp"
#include "platform/yaml.hpp"
#include "services/cli_runner.hpp"
#include "services/options.hpp"
#include "support/scoped_env.hpp"

namespace dyx::testing {
namespace {

// Every path these tests read or check is relative to the source tree's config directory. For
// example, a menu entry's "panes/user-form.yaml" resolves to <source>/config/panes/user-form.yaml.
const std::string kConfigDir = DYX_TEST_SOURCE_DIR "/config";

// Reads a file under kConfigDir, capped at platform::kConfigFileMaxBytes, and converts its YAML to
// Json. A read or parse failure is recorded as a test failure and yields a null Json, so the
// caller keeps going and reports whatever fails next.
Json read_yaml(const std::string& relative) {
  auto text = platform::read_text_file(kConfigDir + "/" + relative, platform::kConfigFileMaxBytes);
  if (!text) {
    ADD_FAILURE() << relative << ": " << text.error();
    return Json();
  }
  auto document = platform::yaml_to_json(*text);
  EXPECT_TRUE(document.ok()) << relative;
  return document.ok() ? *document : Json();
}

// Runs a command line through services::run_cmdline_to_json and gives its JSON answer. A failed
// run adds a failure naming the line and gives a null Json.
Json app_answer(const std::string& cmdline) {
  auto answer = services::run_cmdline_to_json(cmdline);
  EXPECT_TRUE(answer.ok()) << cmdline << ": " << (answer.ok() ? "" : answer.error().message);
  return answer.ok() ? *answer : Json();
}

// The input schema's properties of the command a form submits to ("${APP_BIN} create-user" → create-user).
Json schema_properties(const std::string& submit) {
  // Only a two-word submit line is understood: the program, then the command name looked up in the
  // schema. A line with further words fails here.
  auto words = platform::split_words(submit);
  if (!words || words->size() != 2) {
    ADD_FAILURE() << "submit: " << submit;
    return Json::object();
  }
  // The schema is fetched anew on each call, and the first command whose name matches wins.
  const Json schema = app_answer("${APP_BIN} schema");
  for (const Json& command : schema["data"]["commands"]) {
    if (command.value("name", "") == (*words)[1]) return command["input_schema"]["properties"];
  }
  ADD_FAILURE() << "no schema for " << submit;
  return Json::object();
}

// The choices a property accepts: its enum, or its items' enum.
Json accepted_choices(const Json& property) {
  if (property.contains("enum")) return property["enum"];
  return property.value("items", Json::object()).value("enum", Json::array());
}

// Gathers everything a field spec offers: its fixed "options" list plus the values parsed from its
// "options_cmd" answer. That answer is turned back into compact JSON text for parse_options, with
// "unwrap" passed on when present. Each offered value must then be one of the property's accepted
// choices.
void expect_choices_accepted(const std::string& where, const Json& spec, const Json& property) {
  std::vector<std::string> offered;
  for (const Json& option : spec.value("options", Json::array())) offered.push_back(option.get<std::string>());
  if (const std::string* command = json_string(spec, "options_cmd")) {
    std::optional<std::string> unwrap;
    if (const std::string* path = json_string(spec, "unwrap")) unwrap = *path;
    const auto choices = services::parse_options(compact_json(app_answer(*command)), unwrap);
    ASSERT_TRUE(choices.ok()) << where << ": " << *command;
    // An options command that yields nothing would leave nothing to check, so an empty result
    // fails on its own.
    EXPECT_FALSE(choices->values.empty()) << where << ": " << *command;
    offered.insert(offered.end(), choices->values.begin(), choices->values.end());
  }
  // A property with neither enum accepts nothing here, so any offered value fails; a field that
  // offers nothing passes.
  const Json accepted = accepted_choices(property);
  for (const std::string& value : offered) {
    EXPECT_TRUE(std::find(accepted.begin(), accepted.end(), value) != accepted.end()) << where << " offers " << value;
  }
}

TEST(DemoConfig, FormsOfferOnlyWhatTheirCommandAccepts) {
  // Set so that ${APP_BIN} in submit and options commands expands to the built demo application.
  ScopedEnv env;
  env.set("DYX_APP_BIN", DYX_TEST_BIN_DIR "/example-app");
  for (const char* file : {"panes/user-form.yaml", "panes/user-schema-form.yaml", "panes/deploy-form.yaml"}) {
    const Json form = read_yaml(file);
    ASSERT_EQ(form.value("type", ""), "form") << file;
    const Json properties = schema_properties(form["submit"].value("command", ""));
    for (const Json& field : form.value("fields", Json::array())) {
      const std::string name = field.value("name", "");
      ASSERT_TRUE(properties.contains(name)) << file << ": field " << name;
      expect_choices_accepted(std::string(file) + ": " + name, field, properties[name]);
    }
    const Json overrides = form.value("overrides", Json::object());
    // Overrides are keyed by property name and checked against the same command's properties as
    // the listed fields; a name the schema lacks stops the test.
    for (const auto& [name, override_spec] : overrides.items()) {
      ASSERT_TRUE(properties.contains(name)) << file << ": override " << name;
      expect_choices_accepted(std::string(file) + ": " + name, override_spec, properties[name]);
    }
  }
}

TEST(DemoConfig, MenuFilesExist) {
  const Json nav = read_yaml("nav.yaml");
  for (const Json& item : nav["menu"]) {
    for (const char* key : {"path", "pane_a_yaml", "pane_b_yaml", "logo"}) {
      // Any of these four keys holding a string is taken as a path relative to kConfigDir; items
      // without them are skipped.
      if (const std::string* path = json_string(item, key)) {
        EXPECT_TRUE(platform::path_exists(kConfigDir + "/" + *path)) << item.value("id", "") << ": " << *path;
      }
    }
  }
}

}  // namespace
}  // namespace dyx::testing
