/*
 * Tests that turn JSON form documents into a FormState. The checks cover recognising a form by its
 * type, rejecting malformed field lists with indexed errors, building typed fields, choosing the
 * submit line and title, and filling an empty form from a schema command's reply. FakeSchema plays
 * the caller. It asks schema_command for a lookup line, records it, and hands its canned reply to
 * form_from_document, so a test can check both what was asked and what was built.
 * testing::describe renders each field as one string, so whole forms compare as string lists.
 */
#include "forms/form_document.hpp"

#include <gtest/gtest.h>

#include "platform/placeholders.hpp"
#include "platform/word_split.hpp"
#include "support/forms.hpp"
#include "support/scoped_env.hpp"

namespace dyx::forms {
namespace {

using Described = std::vector<std::string>;

// A schema command that answers for "create" and records what it was asked, run as the form's caller runs it:
// only when the document names one, with the form built from its answer.
struct FakeSchema {
  // Each lookup line schema_command produced, in call order. It stays empty when a document
  // triggers no lookup.
  std::vector<std::string> asked;
  // The canned reply, shaped with "data.commands". Only the first "create" entry's input_schema
  // ever yields fields (count, debug, name), so "ignored" never appears. Tests set this to nullopt
  // to stand for a failed command.
  std::optional<Json> answer = Json::parse(R"({"data": {"commands": [
      {"name": "list"},
      {"name": "create", "input_schema": {"required": ["name"], "properties": {
          "name": {"type": "string"}, "count": {"type": "integer", "minimum": 1}, "debug": {"type": "boolean"}}}},
      {"name": "create", "input_schema": {"properties": {"ignored": {}}}}]}})");

  // A reply is passed only when schema_command returns a line, so documents with no lookup get
  // nullopt, just as the caller would give them.
  Result<FormState> build(const Json& document) {
    std::optional<Json> given;
    if (auto command = schema_command(document)) {
      asked.push_back(*command);
      given = answer;
    }
    return form_from_document(document, given);
  }
};

// Matching is case-insensitive but exact. "forms", an array-valued type and a non-object document
// are all rejected, and other keys such as a numeric "fields" don't matter.
TEST(FormDocument, RecognisesFormsByTypeInAnyCase) {
  EXPECT_TRUE(is_form_document(Json::parse(R"({"type": "Form"})")));
  EXPECT_TRUE(is_form_document(Json::parse(R"({"type": "FORM", "fields": 3})")));
  EXPECT_FALSE(is_form_document(Json::parse(R"({"type": "forms"})")));
  EXPECT_FALSE(is_form_document(Json::parse(R"({"type": ["form"]})")));
  EXPECT_FALSE(is_form_document(Json::parse(R"(["form"])")));
}

TEST(FormDocument, RejectsMalformedFieldLists) {
  // Errors name the 0-based index of the offending field, plus its name once one is known. A
  // non-string name counts as missing. "Select" and "multi-select" match the select kinds, and a
  // string "options" or a numeric "options_cmd" does not satisfy them. The last case shows only
  // the first failing field is reported: field 2, which has no name, is never reached.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"fields": "name"})", "fields must be an array"},
      {R"({"fields": [{"name": "a"}, {"label": "b"}]})", "fields[1]: missing 'name'"},
      {R"({"fields": [{"name": "a"}, 7]})", "fields[1] must be an object"},
      {R"({"fields": [{"name": 5}]})", "fields[0]: missing 'name'"},
      {R"({"fields": [{"name": "a", "type": "Select"}]})",
       "fields[0] (name='a'): select/multiselect requires 'options' or 'options_cmd'"},
      {R"({"fields": [{"name": "a", "type": "multi-select", "options": "x", "options_cmd": 1}]})",
       "fields[0] (name='a'): select/multiselect requires 'options' or 'options_cmd'"},
      {R"({"fields": [{"name": "a"}, {"name": "b", "type": "multiselect"}, {}]})",
       "fields[1] (name='b'): select/multiselect requires 'options' or 'options_cmd'"},
  };
  FakeSchema schema;
  for (const auto& [document, error] : cases) {
    const auto form = schema.build(Json::parse(document));
    ASSERT_FALSE(form.ok()) << document;
    EXPECT_EQ(form.error(), error);
  }
  // None of these documents names a command, so no lookup is recorded even though building fails.
  EXPECT_TRUE(schema.asked.empty());
}

TEST(FormDocument, BuildsFieldsFromTheList) {
  // A worked spread of kinds and defaults. Kind names match in any case ("CheckBox"). A bool
  // default must be a JSON boolean, so "yes" gives off. A textarea's numeric default 5 is dropped.
  // A listed "number" becomes Text, keeping "4". Non-string options vanish ([a,1,b] becomes a|b).
  // A negative max_lines is dropped, and text areas get 6 edit lines. Top-level "command" loses to
  // a string submit.command.
  const Json document = Json::parse(R"({"type": "form", "title": "New", "submit": {"command": "app create"},
    "command": "ignored", "fields": [
      {"name": "n"},
      {"name": "b", "label": "Flag", "type": "CheckBox", "default": true, "required": true},
      {"name": "b2", "type": "bool", "default": "yes"},
      {"name": "p", "type": "password", "default": "pw"},
      {"name": "t", "type": "textarea", "max_lines": 3, "default": 5},
      {"name": "t2", "type": "textarea", "max_lines": -1},
      {"name": "s", "type": "select", "options": ["a", 1, "b"], "default": "b"},
      {"name": "s2", "type": "select", "options": []},
      {"name": "m", "type": "multi-select", "options_cmd": "app opts", "unwrap": "data.rows"},
      {"name": "num", "type": "number", "default": "4"}]})");
  const auto form = form_from_document(document, std::nullopt);
  ASSERT_TRUE(form.ok()) << form.error();
  EXPECT_EQ(form->title, "New");
  EXPECT_EQ(form->submit, "app create");
  EXPECT_EQ(form->selected, 0u);
  EXPECT_EQ(form->pending_confirm, Confirm::None);
  EXPECT_EQ(testing::describe(form->fields), (Described{
                                                 "n Text = ''",
                                                 "b Bool \"Flag\" * = on",
                                                 "b2 Bool = off",
                                                 "p Password = 'pw'",
                                                 "t TextArea(6) = '' max_lines 3",
                                                 "t2 TextArea(6) = ''",
                                                 "s Select[a|b] 0/0/0 = 'b'",
                                                 "s2 Select[] 0/0/0 = ''",
                                                 "m Multi[] 0/0 = '' cmd app opts unwrap data.rows",
                                                 "num Text = '4'",
                                             }));
}

TEST(FormDocument, SubmitAndTitleFallBack) {
  struct Case {
    const char* document;
    std::optional<std::string> submit;
  };
  // The submit line is submit.command when that is a string, else the top-level "command". A plain
  // string "submit" is not read as a command. The title falls back to "Form" in every case.
  const Case cases[] = {
      {R"({"fields": [{"name": "a"}], "command": "app run"})", "app run"},
      {R"({"fields": [{"name": "a"}], "submit": {"command": 3}, "command": "app run"})", "app run"},
      {R"({"fields": [{"name": "a"}], "submit": "app x"})", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto form = form_from_document(Json::parse(c.document), std::nullopt);
    ASSERT_TRUE(form.ok());
    EXPECT_EQ(form->submit, c.submit) << c.document;
    EXPECT_EQ(form->title, "Form");
  }
}

TEST(FormDocument, TakesFieldsFromTheSchemaCommandWhenNoneAreListed) {
  struct Case {
    std::string name;
    const char* document;
    std::vector<std::string> asked;
    Described fields;
  };
  testing::ScopedEnv env;
  env.set("DYX_APP_BIN", "/opt/my app/bin");
  // The three fields the first "create" entry yields: count from an integer with minimum 1, debug
  // from a boolean, and name marked required (*).
  const Described create = {"count Number(int, min 1) = ''", "debug Bool = off", "name Text * = ''"};
  // With an empty or absent field list, the submit line's first two words are read as program and
  // sub-command. The lookup is the program, quoted when it holds a space, followed by "schema";
  // ${APP_BIN} takes DYX_APP_BIN's value. A one-word command, an unbalanced quote or a missing
  // command means no lookup. An unknown sub-command yields no fields, and a non-empty listed set
  // wins without asking.
  const std::vector<Case> cases = {
      {"empty list", R"({"fields": [], "submit": {"command": "\"${APP_BIN}\" create --x"}})",
       {"'/opt/my app/bin' schema"}, create},
      {"no list", R"({"command": "'/opt/my app' create"})", {"'/opt/my app' schema"}, create},
      {"one word", R"({"command": "app"})", {}, {}},
      {"no submit", R"({"fields": []})", {}, {}},
      {"unknown sub-command", R"({"command": "app delete"})", {"app schema"}, {}},
      {"listed fields win", R"({"command": "app create", "fields": [{"name": "z"}]})", {}, {"z Text = ''"}},
      {"unsplittable command", R"({"command": "app 'create"})", {}, {}},
  };
  for (const Case& c : cases) {
    FakeSchema schema;
    const auto form = schema.build(Json::parse(c.document));
    ASSERT_TRUE(form.ok()) << c.name;
    EXPECT_EQ(schema.asked, c.asked) << c.name;
    EXPECT_EQ(testing::describe(form->fields), c.fields) << c.name;
  }
}

// The lookup runs the very program the submit runs: its line expands and splits into that program's path and
// "schema", whatever the path holds, and the fields are the submit's sub-command's.
TEST(FormDocument, TheSchemaCommandRunsTheProgramTheSubmitRuns) {
  testing::ScopedEnv env;
  env.set("STAGE", "prod");
  // The paths hold spaces, quotes, a backslash, a leading '#' and text shaped like variables.
  // STAGE is set so a second expansion of "/x/${STAGE}/app" would show as "prod". The first split
  // word must equal the path exactly, so the expanded value is never re-expanded or split.
  const char* const programs[] = {"/opt/my app/bin", "it's", "/x/${STAGE}/app", "a\\b", "#1", "$HOME", "${"};
  const Json document = {{"submit", {{"command", "\"${APP_BIN}\" create --x"}}}};
  for (const char* program : programs) {
    env.set("DYX_APP_BIN", program);
    const auto command = schema_command(document);
    ASSERT_TRUE(command) << program;
    const auto words = platform::split_words(platform::expand_cmdline_env(*command));
    ASSERT_TRUE(words.ok()) << *command;
    EXPECT_EQ(*words, (std::vector<std::string>{program, "schema"})) << *command;
    FakeSchema schema;
    // Whatever the path, the fields still come from the "create" entry of FakeSchema's reply.
    EXPECT_EQ(schema.build(document)->fields.size(), 3u) << program;
  }
  env.set("DYX_APP_BIN", "/opt/my app/bin");
  // Left unquoted, ${APP_BIN} splits at its space exactly as the submit would, so the program is
  // "/opt/my".
  EXPECT_EQ(schema_command(Json{{"command", "${APP_BIN} create"}}), "/opt/my schema") << "split as the submit splits it";
}

TEST(FormDocument, ReadsSchemaAnswersWithOrWithoutData) {
  struct Case {
    std::optional<Json> answer;
    size_t fields;
  };
  // The commands list may sit under "data" or at the top level. A null "data" yields nothing
  // rather than falling back to the top level. "commands" must be an array, and a "create" entry
  // without input_schema gives no fields.
  const Case cases[] = {
      {std::nullopt, 0},  // the command failed
      {Json::parse(R"({"commands": [{"name": "create", "input_schema": {"properties": {"a": {}}}}]})"), 1},
      {Json::parse(R"({"data": null, "commands": [{"name": "create", "input_schema": {"properties": {"a": {}}}}]})"),
       0},
      {Json::parse(R"({"data": {"commands": {"name": "create"}}})"), 0},
      {Json::parse(R"({"data": {"commands": [{"name": "create"}]}})"), 0},
  };
  for (const Case& c : cases) {
    FakeSchema schema;
    schema.answer = c.answer;
    const auto form = schema.build(Json::parse(R"({"command": "app create"})"));
    ASSERT_TRUE(form.ok());
    EXPECT_EQ(form->fields.size(), c.fields) << (c.answer ? c.answer->dump() : "failed");
  }
}

TEST(FormDocument, AppliesOverridesThenSortsByGroupAndOrder) {
  struct Case {
    std::string name;
    const char* fields;
    const char* overrides;
    Described after;
  };
  // Ordered fields sort ascending, with negatives first. Among ungrouped fields those with an
  // order precede those without (e before d). Groups follow, compared byte-wise so "B" precedes
  // "b", and the sort is stable inside a group (a before c). A fractional order is dropped, while
  // 4294967297 comes out as order 1. A widget replaces the kind and resets its default unless the
  // override gives one. An override's options_cmd without unwrap clears the old unwrap. Wrongly
  // typed values are ignored.
  const std::vector<Case> cases = {
      {"order reorders",
       R"([{"name": "a"}, {"name": "b"}, {"name": "c"}])",
       R"({"b": {"order": 1}, "a": {"order": 2}})",
       {"b Text = '' order 1", "a Text = '' order 2", "c Text = ''"}},
      {"ungrouped first, groups byte-wise, stable within",
       R"([{"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}, {"name": "e"}])",
       R"({"a": {"group": "b"}, "b": {"group": "B"}, "c": {"group": "b"}, "e": {"order": 0}})",
       {"e Text = '' order 0", "d Text = ''", "b Text = '' group B", "a Text = '' group b", "c Text = '' group b"}},
      {"label, required, fractions and big orders",
       R"([{"name": "a"}, {"name": "b"}])",
       R"({"a": {"label": "A!", "required": true, "order": 1.5}, "b": {"order": 4294967297, "label": 3}})",
       {"b Text = '' order 1", "a Text \"A!\" * = ''"}},
      {"negative orders first",
       R"([{"name": "a"}, {"name": "b"}])",
       R"({"b": {"order": -3}})",
       {"b Text = '' order -3", "a Text = ''"}},
      {"widgets replace the kind",
       R"([{"name": "a", "default": "x"}, {"name": "b", "type": "bool", "default": true}, {"name": "c"},
           {"name": "d"}, {"name": "e", "type": "select", "options": ["1"]}, {"name": "f"}])",
       R"({"a": {"widget": "Select", "options": ["x", "y", 3], "default": "y"},
           "b": {"widget": "checkbox"},
           "c": {"widget": "PASSWORD"},
           "d": {"widget": "textarea", "edit_lines": 3, "max_lines": 2},
           "e": {"widget": "multiselect"},
           "f": {"widget": "checkbox", "default": true}})",
       {"a Select[x|y] 1/0/0 = 'y'", "b Bool = off", "c Password = ''", "d TextArea(3) = '' max_lines 2",
        "e Text = ''", "f Bool = on"}},
      {"defaults follow the new kind",
       R"([{"name": "a"}, {"name": "b", "type": "bool"}, {"name": "c", "type": "select", "options": ["p"]}])",
       R"({"a": {"default": true}, "b": {"default": "on"}, "c": {"default": "q"}})",
       {"a Text = ''", "b Bool = off", "c Select[p] 0/0/0 = 'q'"}},
      {"options command with and without unwrap",
       R"([{"name": "a", "type": "select", "options_cmd": "x", "unwrap": "u"}, {"name": "b"}])",
       R"({"a": {"options_cmd": "app list"}, "b": {"options_cmd": "app b", "unwrap": "data.rows[]id/name"}})",
       {"a Select[] 0/0/0 = '' cmd app list", "b Text = '' cmd app b unwrap data.rows[]id/name"}},
      {"unknown names and wrong types are ignored",
       R"([{"name": "a"}])",
       R"({"zz": {"order": 1}, "a": {"label": 1, "required": "yes", "group": 2, "widget": 5, "max_lines": -2,
                                   "edit_lines": 3, "options_cmd": 4}})",
       {"a Text = ''"}},
      {"edit lines without a textarea, bad edit lines",
       R"([{"name": "a"}])",
       R"({"a": {"widget": "textarea", "edit_lines": -1}})",
       {"a TextArea(6) = ''"}},
  };
  for (const Case& c : cases) {
    // The document is spliced together as text from each case's field and override JSON.
    const Json document = Json::parse(std::string(R"({"type": "form", "fields": )") + c.fields +
                                      R"(, "overrides": )" + c.overrides + "}");
    const auto form = form_from_document(document, std::nullopt);
    ASSERT_TRUE(form.ok()) << c.name;
    EXPECT_EQ(testing::describe(form->fields), c.after) << c.name;
  }
}

// Overrides apply by name to the first field carrying it; the duplicate keeps its own settings.
TEST(FormDocument, OverridesTheFirstFieldOfADuplicatedName) {
  const auto form = form_from_document(
      Json::parse(R"({"fields": [{"name": "a"}, {"name": "a"}], "overrides": {"a": {"label": "first"}}})"),
      std::nullopt);
  ASSERT_TRUE(form.ok());
  EXPECT_EQ(testing::describe(form->fields), (Described{"a Text \"first\" = ''", "a Text = ''"}));
}

}  // namespace
}  // namespace dyx::forms
