/*
 * Checks the JSON schemas in the source tree against the bundled configurations and against the
 * program's own strict check. Each YAML text is read into a value tree by the program's YAML
 * reader, written as compact JSON into a temporary directory and passed to a Python validator
 * script with the schema, whose exit status is the verdict. The second test builds small
 * navigation and pane documents, one case at a time, and expects the schema's verdict to equal
 * whether `--check --strict` exits with zero.
 */
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "platform/json.hpp"
#include "platform/process.hpp"
#include "platform/yaml.hpp"
#include "support/program_run.hpp"
#include "support/temp_dir.hpp"

namespace dyx {
namespace {

// Root of the source checkout; scripts, schemas and bundled configurations are all found under it.
const std::string kSource = DYX_TEST_SOURCE_DIR;

// The schema's verdict on YAML documents, read into value trees by the program's own reader: a text that does not
// read is invalid.
bool schema_accepts(const testing::TempDir& dir, const std::string& schema, const std::vector<std::string>& texts,
                    std::string& said) {
  // The validator takes the schema's path first, then one JSON file per document.
  std::vector<std::string> argv = {"python3", kSource + "/scripts/validate-schema.py", kSource + "/schema/" + schema};
  for (size_t i = 0; i < texts.size(); ++i) {
    auto value = platform::yaml_to_json(texts[i]);
    // A text the reader rejects makes the verdict false before the validator runs, and `said` is
    // left as it was.
    if (!value) return false;
    // Files are numbered by the text's position, so the texts of one call never share a file.
    argv.push_back(dir.write("document-" + std::to_string(i) + ".json", compact_json(*value)));
  }
  // With Python's warnings ignored, only the validator's own messages reach `said`.
  auto run = platform::run_captured({argv, {{"PYTHONWARNINGS", "ignore"}}});
  // A validator that could not be run counts as a rejection.
  if (!run) return false;
  said = run->out + run->err;
  return run->exit == 0;
}

std::string read(const std::filesystem::path& path) {
  // A missing or unreadable file yields the empty string, which then fails the header checks
  // below.
  auto text = platform::read_text_file(path.string(), platform::kPaneFileMaxBytes);
  return text ? *text : "";
}

TEST(Schema, BundledConfigurationsNameAndMeetIt) {
  testing::TempDir dir;
  const std::string nav = read(kSource + "/config/nav.yaml");
  EXPECT_TRUE(nav.starts_with("# yaml-language-server: $schema=../schema/nav.schema.json\n"));
  std::string said;
  EXPECT_TRUE(schema_accepts(dir, "nav.schema.json", {nav}, said)) << said;

  std::vector<std::string> panes;
  for (const auto& entry : std::filesystem::directory_iterator(kSource + "/config/panes")) {
    panes.push_back(read(entry.path()));
    // The pane files lie one directory deeper than nav.yaml, hence the two levels up in their
    // schema path.
    EXPECT_TRUE(panes.back().starts_with("# yaml-language-server: $schema=../../schema/pane.schema.json\n"))
        << entry.path();
  }
  // An empty directory would make the pane schema check below pass with nothing to check.
  ASSERT_FALSE(panes.empty());
  EXPECT_TRUE(schema_accepts(dir, "pane.schema.json", panes, said)) << said;
}

TEST(Schema, AgreesWithTheStrictCheck) {
  struct Case {
    const char* name;
    std::string nav;
    std::string pane = "";   // pane.yaml, when the menu names it
    std::string inner = "";  // inner.yaml, when the pane document names it
  };
  const std::string entry = "menu:\n  - id: a\n    title: A\n";
  // The "valid" case uses 4294967295, the largest 32-bit unsigned value; "out of range" uses one
  // more. Cases naming pane.yaml carry its text, and the last also carries inner.yaml.
  const Case cases[] = {
      {"valid", entry + "    widget: panel\n    panel_size: '3:1'\n    max_retries: 4294967295\n", ""},
      {"syntax", "menu:\n  - id: a\n   title: A\n", ""},
      {"missing title", "menu:\n  - id: a\n", ""},
      {"missing menu", "header: H\n", ""},
      {"null required field", "menu:\n  - id: a\n    title: ~\n", ""},
      {"wrong type", entry + "    sequential: maybe\n", ""},
      {"out of range", entry + "    max_retries: 4294967296\n", ""},
      {"list expected", entry + "    commands: run\n", ""},
      {"unknown key", entry + "    comand: run\n", ""},
      {"valid form", entry + "    pane_b_yaml: pane.yaml\n", "type: Form\nfields:\n  - {name: a, type: select, options: []}\n"},
      {"nameless field", entry + "    pane_b_yaml: pane.yaml\n", "type: form\nfields:\n  - {label: A}\n"},
      {"select without options", entry + "    pane_b_yaml: pane.yaml\n", "type: form\nfields:\n  - {name: a, type: SELECT}\n"},
      {"unknown key of a form field", entry + "    pane_b_yaml: pane.yaml\n", "type: form\nfields:\n  - {name: a, lable: A}\n"},
      {"unknown key of a panel", entry + "    pane_b_yaml: pane.yaml\n", "type: panel\nb: {cmd: x, yml: y}\n"},
      {"fields not a list", entry + "    pane_b_yaml: pane.yaml\n", "type: form\nfields: a\n"},
      {"bad menu in a menu spec", entry + "    pane_b_yaml: pane.yaml\n", "type: menu\nspec: inner.yaml\n",
       "menu:\n  - {id: x}\n"},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    dir.write("nav.yaml", c.nav);
    std::vector<std::string> panes;
    // An empty text means the case has no such file; the others are written for the program and
    // gathered for the schema.
    for (const auto& [name, text] : {std::pair{"pane.yaml", &c.pane}, {"inner.yaml", &c.inner}}) {
      if (text->empty()) continue;
      dir.write(name, *text);
      panes.push_back(*text);
    }
    std::string said;
    bool accepted = schema_accepts(dir, "nav.schema.json", {c.nav}, said);
    // Pane documents are validated only when the navigation document passed, so `said` keeps the
    // message of the first rejection.
    if (accepted && !panes.empty()) accepted = schema_accepts(dir, "pane.schema.json", panes, said);
    // The program runs in the case's directory, so the relative names in nav.yaml resolve to the
    // files just written.
    auto check = testing::run_program(dir.str(), {}, {"--check", "--strict", "nav.yaml"});
    // Agreement is required both ways: the schema accepting what the check refuses fails the case,
    // and so does the reverse.
    EXPECT_EQ(accepted, check.exit == 0) << c.name << "\nschema: " << said << "check: " << check.out;
  }
}

}  // namespace
}  // namespace dyx
