/*
 * Checks how a form's filled fields become the command line it submits. build_cmdline appends a
 * kebab-case flag and a value for each filled value after the configured submit command.
 * quote_word quotes a value only where the word splitter would otherwise change it. shown_cmdline
 * and submit_effect pair a displayed line, unexpanded and with passwords masked, with the expanded
 * line that runs. The round-trip tests split the built line with platform::split_words and compare
 * it with the intended argv, and the hostile-name test runs the line through sh to see the exact
 * words an application gets after validate_form has marked bad names.
 */
#include "forms/form_cmdline.hpp"

#include <gtest/gtest.h>

#include "platform/process.hpp"
#include "platform/word_split.hpp"
#include "forms/form_validate.hpp"
#include "support/forms.hpp"
#include "support/scoped_env.hpp"

namespace dyx::forms {
namespace {

using Words = std::vector<std::string>;

TEST(KebabCase, TurnsNamesIntoFlags) {
  // Each uppercase letter becomes a hyphen plus its lowercase form and each underscore a hyphen,
  // so "URL" gives "u-r-l" and "A_B" gives "a--b". A leading capital gets no hyphen, digits stay,
  // and lowercasing covers non-ASCII letters, so "İ" becomes "i" plus a combining dot.
  const std::pair<const char*, const char*> cases[] = {
      {"maxRetries", "max-retries"}, {"dry_run", "dry-run"},   {"Name", "name"},
      {"URL", "u-r-l"},              {"A_B", "a--b"},          {"already-kebab", "already-kebab"},
      {"", ""},                      {"ÉtéÀ", "été-à"},        {"xİ", "x-i\u0307"},
      {"ΣΑ", "σ-α"},                 {"a1B2", "a1-b2"},
  };
  for (const auto& [name, flag] : cases) EXPECT_EQ(kebab_case(name), flag) << name;
}

TEST(BuildCmdline, AppendsOneFlagPerFilledField) {
  using namespace testing;
  // Labels are US and EU and index 1 is picked; the values list stands in for the label, so the
  // line gets "--region eu", not EU.
  FormField region = select("region", {"US", "EU"}, 1);
  region.as<kinds::Select>()->values = {"us", "eu"};
  // A true boolean becomes a bare flag and a false one is left out. The list "a, b c" is cut at
  // the comma and trimmed into two --tags words, and the second is quoted because it holds a
  // blank.
  const FormState form = form_of({text("targetEnv", "prod east"), boolean("dryRun", true), boolean("off", false),
                                  list("tags", "a, b c"), region},
                                 "app deploy");
  EXPECT_EQ(build_cmdline(form), "app deploy --target-env 'prod east' --dry-run --tags a --tags 'b c' --region eu");
}

TEST(BuildCmdline, TakesEachKindsValue) {
  using namespace testing;
  struct Case {
    std::string name;
    FormField field;
    std::string tail;
  };
  // There are fewer values than labels, so index 1 has no value and its label b is written.
  FormField labels_only = select("s", {"a", "b"}, 1);
  labels_only.as<kinds::Select>()->values = {"x"};
  // Indices 0 and 2 are checked: index 0 takes the value x, and index 2, past the values, takes
  // its label c. In `beyond`, the second checked flag has no choice and adds nothing.
  FormField multi_values = multi("m", {"a", "b", "c"}, {true, false, true});
  multi_values.as<kinds::MultiSelect>()->values = {"x"};
  FormField beyond = multi("m", {"a"}, {true});
  beyond.as<kinds::MultiSelect>()->checked = {true, true};
  // Empty text, an empty list, an empty select value, a select index past its labels and a text
  // field holding a boolean all add nothing. Text is not trimmed, so " x" keeps its blank and is
  // quoted.
  const std::vector<Case> cases = {
      {"empty text", text("t", ""), ""},
      {"untrimmed text", text("t", " x"), " --t ' x'"},
      {"password", field("p", kinds::Password{}, "pw"), " --p pw"},
      {"number", number("n", "-2"), " --n -2"},
      {"text area with lines", area("a", "l1\nl2"), " --a 'l1\nl2'"},
      {"text field holding a boolean", field("t", kinds::Text{}, true), ""},
      {"select without labels", select("s", {}), ""},
      {"select beyond its values uses the label", labels_only, " --s b"},
      {"select beyond both", select("s", {"a"}, 3), ""},
      {"select with an empty value", select("s", {""}), ""},
      {"multi: values, then labels", multi_values, " --m x --m c"},
      {"multi: a flag beyond the choices", beyond, " --m a"},
      {"empty list", list("l", " , "), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(build_cmdline(form_of({c.field}, "app do")), "app do" + c.tail) << c.name;
  // Without a submit command there is no line at all.
  EXPECT_EQ(build_cmdline(form_of({text("t", "x")}, std::nullopt)), std::nullopt);
}

TEST(BuildCmdline, QuotesOnlyWhatTheSplitterWouldChange) {
  // "#" is quoted only at a word's start, and "$x" and "${HOME}" stay bare, which the round-trip
  // test below shows the splitter leaves as they are. A single quote closes the quoting, is
  // escaped and reopens it (it's becomes 'it'\''s'), and an empty value becomes ''.
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "plain"},     {"it's", "'it'\\''s'"},       {"it's here", "'it'\\''s here'"},
      {"a#b", "a#b"},         {"#1", "'#1'"},               {"say \"hi\"", "'say \"hi\"'"},
      {"C:\\dir", "'C:\\dir'"}, {"${HOME}", "${HOME}"},     {"$x", "$x"},
      {"", "''"},             {"tab\there", "'tab\there'"}, {"日本", "日本"},
  };
  for (const auto& [value, word] : cases) EXPECT_EQ(quote_word(value), word) << value;
}

// Whatever a field holds, splitting the built line gives back the submit words, the flags and the values.
TEST(BuildCmdline, RoundTripsAwkwardValuesThroughTheSplitter) {
  const char* const values[] = {
      "it's", "say \"hi\"", "C:\\dir\\", "#1", "a#b", "$HOME", "${HOME}", "two  blanks", "tab\tthere", "line\nfeed",
      "'", "\"", "\\", "''", "x'y\"z\\w", "日本語 text", "émoji 🎉", "a,b", "-dash", "end ", " start", "\r",
  };
  // With HOME set, a splitter that expanded "$HOME" or "${HOME}" would change those values and
  // fail the comparison.
  testing::ScopedEnv env;
  env.set("HOME", "/home/someone");
  for (const char* value : values) {
    FormField multi_choice = testing::multi("m", {value}, {true});
    // The submit command holds a quoted word that must come back as the single word "sub cmd".
    // Every kind gets the same value, so each kind's quoting is checked.
    const FormState form =
        testing::form_of({testing::text("t", value), testing::field("p", kinds::Password{}, value),
                          testing::area("a", value), testing::select("s", {value}), multi_choice},
                         "app 'sub cmd'");
    const std::optional<std::string> line = build_cmdline(form);
    ASSERT_TRUE(line);
    const auto words = platform::split_words(*line);
    ASSERT_TRUE(words.ok()) << *line;
    EXPECT_EQ(*words, (Words{"app", "sub cmd", "--t", value, "--p", value, "--a", value, "--s", value, "--m", value}))
        << *line;
  }
  // List items are trimmed and cut at commas; inside them anything goes.
  const FormState lists = testing::form_of({testing::list("l", " it's , say \"hi\" ,C:\\d, #1 ,tab\tin")}, "app");
  const auto words = platform::split_words(*build_cmdline(lists));
  ASSERT_TRUE(words.ok());
  EXPECT_EQ(*words, (Words{"app", "--l", "it's", "--l", "say \"hi\"", "--l", "C:\\d", "--l", "#1", "--l", "tab\tin"}));
}

// Field names come from answers and documents. Each valid one reaches the application as exactly one flag word;
// any other makes its field an error, so the form cannot be submitted, and is never written into a line.
TEST(BuildCmdline, HostileFieldNamesNeverReachTheApplication) {
  struct Case {
    const char* name;
    std::optional<std::string> flag;  // nothing: invalid
  };
  const Case cases[] = {
      {"bName --injected-by-name", std::nullopt}, {"a#b", std::nullopt},       {"e'q", std::nullopt},
      {"", std::nullopt},                         {"a\"b", std::nullopt},      {"a\\b", std::nullopt},
      {"tab\there", std::nullopt},                {"a=b", std::nullopt},        {"$(x)", std::nullopt},
      {"line\nfeed", std::nullopt},               {"bad\xFF" "byte", std::nullopt}, {"maxRetries", "--max-retries"},
      {"dry_run", "--dry-run"},                   {"v1.2", "--v1.2"},           {"Ünïcode名", "--ünïcode名"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // sh prints each argument after "app" (which fills $0) in brackets, so the output shows the
    // exact words the application would receive.
    FormState form = testing::form_of({testing::text("ok", "fine"), testing::text(c.name, "v")},
                                      "sh -c 'printf \"[%s]\" \"$@\"' app");
    // build_cmdline is called even when validation fails and must leave the bad field out, so the
    // line then carries only --ok fine.
    const bool valid = validate_form(form);
    EXPECT_EQ(valid, c.flag.has_value());
    EXPECT_EQ(form.fields[0].error, std::nullopt);
    EXPECT_EQ(form.fields[1].error, c.flag ? std::nullopt : std::optional<std::string>("Invalid field name"));
    const auto words = platform::split_words(*build_cmdline(form));
    ASSERT_TRUE(words.ok());
    const auto run = platform::run_captured({*words, {}});
    ASSERT_TRUE(run.ok());
    // A valid name such as "v1.2" or "Ünïcode名" arrives as one flag word, while a name like "bName
    // --injected-by-name" never adds words of its own.
    EXPECT_EQ(run->out, "[--ok][fine]" + (c.flag ? "[" + *c.flag + "][v]" : std::string()));
  }
}

// What texts show of the line: the command as configured, and no password.
TEST(ShownCmdline, KeepsPlaceholdersAndMasksPasswords) {
  testing::ScopedEnv env;
  // MY_TOKEN is set so that the expanded line to run differs from the shown one, which keeps
  // ${MY_TOKEN} and ${APP_BIN} as written.
  env.set("MY_TOKEN", "s3cr3t");
  const FormState form = testing::form_of(
      {testing::text("user", "ann"), testing::field("password", kinds::Password{}, "hunter 2"),
       testing::field("empty", kinds::Password{}, "")},
      "${APP_BIN} create --token ${MY_TOKEN}");
  // A filled password shows as six dots whatever its length ("hunter 2" included), and an empty
  // one is left out like any empty field.
  EXPECT_EQ(shown_cmdline(form), "${APP_BIN} create --token ${MY_TOKEN} --user ann --password ••••••");
  const auto submit = submit_effect(form);
  ASSERT_TRUE(submit);
  EXPECT_EQ(submit->shown, shown_cmdline(form));
  EXPECT_EQ(submit->cmdline, build_cmdline(form));
  EXPECT_NE(submit->cmdline.find("s3cr3t"), std::string::npos) << "the line that runs is expanded";
  // A form without a submit command has no submit effect.
  EXPECT_FALSE(submit_effect(testing::form_of({}, std::nullopt)));
}

TEST(BuildCmdline, FillsThePlaceholdersOfTheSubmitCommandOnly) {
  testing::ScopedEnv env;
  // DYX_APP_BIN fills ${APP_BIN} even inside the submit command's quoted word. The field's value
  // holding the same placeholders is quoted and stays literal.
  env.set("DYX_APP_BIN", "/opt/my app/bin");
  env.set("STAGE", "prod");
  const FormState form = testing::form_of({testing::text("t", "${STAGE} ${APP_BIN}")}, "'${APP_BIN}' deploy ${STAGE}");
  EXPECT_EQ(build_cmdline(form), "'/opt/my app/bin' deploy prod --t '${STAGE} ${APP_BIN}'");
}

}  // namespace
}  // namespace dyx::forms
