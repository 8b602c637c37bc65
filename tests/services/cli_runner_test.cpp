/*
 * Tests run_cmdline_to_json and run_submit_cmdline against shell commands and the example program.
 * The cases cover parse and spawn errors, failure reports, answers that are not exactly one JSON
 * document, word expansion, the child's environment, large output and the answer size bound. Both
 * runners split the line into words, but only the general one expands ${NAME}, so "${APP_BIN}
 * args" fails to spawn as a submission. Failure texts contain a duration, which testing::timeless
 * rewrites to "<time>" before comparison.
 */
#include "build_paths.hpp"
#include "services/cli_runner.hpp"

#include <gtest/gtest.h>

#include "support/scoped_env.hpp"
#include "support/timeless.hpp"

namespace dyx::services {
namespace {

const std::string kAppBin = DYX_TEST_BIN_DIR "/example-app";

class CliRunner : public ::testing::Test {
 protected:
  // DYX_H3_UNSET is removed so that it expands to nothing.
  void SetUp() override {
    env_.set("DYX_APP_BIN", kAppBin);
    env_.set("DYX_H3_WORD", "word");
    env_.unset("DYX_H3_UNSET");
  }

  testing::ScopedEnv env_;
};

// Records a failure and returns null Json, so the test goes on to its other checks.
Json answer(const std::string& cmdline) {
  auto result = run_cmdline_to_json(cmdline);
  EXPECT_TRUE(result.ok()) << cmdline << ": " << (result.ok() ? "" : result.error().message);
  return result.ok() ? std::move(*result) : Json();
}

TEST_F(CliRunner, ErrorTexts) {
  struct Case {
    std::string cmdline;
    std::string message;
    std::optional<std::string> cause;
  };
  // An unset variable as the whole line leaves no words and counts as empty. A spawn failure names
  // the line as written, unexpanded, with the system's error text as the cause. A stderr byte that
  // is not valid UTF-8 is replaced in the message.
  const Case cases[] = {
      {"echo 'open", "Failed to parse command line", std::nullopt},
      {"echo trailing\\", "Failed to parse command line", std::nullopt},
      {"", "Empty command line", std::nullopt},
      {"  # nothing but a comment", "Empty command line", std::nullopt},
      {"${DYX_H3_UNSET}", "Empty command line", std::nullopt},
      {"dyx-h3-missing ${DYX_H3_WORD}", "spawning dyx-h3-missing ${DYX_H3_WORD}", "No such file or directory"},
      {"sh -c 'echo {}; echo oops >&2; exit 1' ${DYX_H3_WORD}",
       "Command failed: sh -c 'echo {}; echo oops >&2; exit 1' ${DYX_H3_WORD}\noops\nexit status 1 after <time>",
       std::nullopt},
      {"sh -c 'printf \"bad \\377\" >&2; kill -KILL $$'",
       "Command failed: sh -c 'printf \"bad \\377\" >&2; kill -KILL $$'\nbad \xEF\xBF\xBD\nkilled by SIGKILL after <time>",
       std::nullopt},
      {"${APP_BIN} fail",
       "Command failed: ${APP_BIN} fail\nexample-app: deployment target is unreachable\nexit status 2 after <time>",
       std::nullopt},
  };
  for (const Case& c : cases) {
    const auto result = run_cmdline_to_json(c.cmdline);
    ASSERT_FALSE(result.ok()) << c.cmdline;
    EXPECT_EQ(testing::timeless(result.error().message), c.message) << c.cmdline;
    EXPECT_EQ(result.error().cause, c.cause) << c.cmdline;
  }
}

// Also an answer nested far too deep for the writer: an error, not a crash.
TEST_F(CliRunner, AnythingButOneJsonDocumentIsAParseError) {
  // Empty output, two documents, a document followed by a log line, non-JSON output, and
  // 100,000-deep nesting all give the same message, with the reader's error as the cause.
  for (const char* cmdline : {"true", "echo '{} {}'", "sh -c 'echo {}; echo log line'", "${APP_BIN} garbage",
                              "${APP_BIN} deep --levels 100000"}) {
    const auto result = run_cmdline_to_json(cmdline);
    ASSERT_FALSE(result.ok()) << cmdline;
    EXPECT_EQ(result.error().message, "parsing command JSON") << cmdline;
    EXPECT_TRUE(result.error().cause.has_value()) << cmdline;
  }
}

TEST_F(CliRunner, ExpandsSplitsAndPassesWordsVerbatim) {
  // Quoted words keep their blanks and may be empty, and ${NAME} expands even inside single
  // quotes. A lowercase ${...} is left as written, unlike an unset uppercase one, which vanishes.
  // The bare $NAME form and * pass through unchanged.
  EXPECT_EQ(answer("${APP_BIN} args 'a b' \"\" ${DYX_H3_WORD} '${DYX_H3_WORD}' ${dyx_h3_word} $DYX_H3_WORD *"),
            Json({"a b", "", "word", "word", "${dyx_h3_word}", "$DYX_H3_WORD", "*"}));
  // An unset variable contributes no word at all, not an empty one.
  EXPECT_EQ(answer("${APP_BIN} args ${DYX_H3_UNSET}"), Json::array());
  // A value with a blank becomes two words.
  env_.set("DYX_APP_BIN", kAppBin + " args");
  EXPECT_EQ(answer("${APP_BIN} x"), Json({"x"}));
  // Without DYX_APP_BIN the program is looked up by the name "example-app".
  env_.unset("DYX_APP_BIN");
  // The test binary directory goes first in PATH so the bare name resolves.
  env_.set("PATH", std::string(DYX_TEST_BIN_DIR) + ":" + std::getenv("PATH"));
  EXPECT_EQ(answer("${APP_BIN} args y"), Json({"y"}));
}

TEST_F(CliRunner, ChildAlwaysSeesJsonModeOn) {
  env_.set("DYX_TUI_JSON", "0");
  // The child sees "1" even though the parent set "0", through both runners. The submit line uses
  // kAppBin because submissions are not expanded.
  EXPECT_EQ(answer("${APP_BIN} env DYX_TUI_JSON")["data"]["value"], "1");
  EXPECT_EQ(run_submit_cmdline(kAppBin + " env DYX_TUI_JSON").value()["data"]["value"], "1");
}

// The transport itself is tried with far more in the process tests; parsing is what costs here.
TEST_F(CliRunner, LargeAnswersAndNoisyStderr) {
  // A 5 MiB answer must give 5 × 1024 items. Writing 10 MiB to stderr does not keep the answer
  // from being read, and the program reports the byte count.
  EXPECT_EQ(answer("${APP_BIN} big --mb 5")["data"]["items"].size(), 5u * 1024u);
  EXPECT_EQ(answer("${APP_BIN} noisy --stderr-mb 10")["data"]["stderr_bytes"], 10 * 1024 * 1024);
  EXPECT_EQ(answer("sh -c 'printf \"\\\"\\377\\\"\"'"), "\xEF\xBF\xBD");
}

// Past the bound the child is ended; both runners say why.
TEST_F(CliRunner, AnswersLargerThanTheBoundAreErrors) {
  // head writes a gibibyte of zero bytes, beyond the 256 MiB bound named in the message.
  const std::string endless = "sh -c 'head -c 1G /dev/zero'";
  const auto general = run_cmdline_to_json(endless);
  ASSERT_FALSE(general.ok());
  EXPECT_EQ(general.error().message, "Answer larger than 256 MiB");
  const auto submit = run_submit_cmdline(endless);
  ASSERT_FALSE(submit.ok());
  EXPECT_EQ(submit.error(), "Answer larger than 256 MiB");
}

TEST_F(CliRunner, SubmitTexts) {
  struct Case {
    std::string cmdline;
    std::string error;
  };
  const Case cases[] = {
      {"echo 'open", "Failed to parse command line"},
      {" \n ", "Empty command"},
      {"${APP_BIN} args", "spawn: No such file or directory"},
      {"sh -c 'echo oops >&2; exit 3'", "Command failed: sh -c 'echo oops >&2; exit 3'\noops\nexit status 3 after <time>"},
  };
  for (const Case& c : cases) {
    const auto result = run_submit_cmdline(c.cmdline);
    ASSERT_FALSE(result.ok()) << c.cmdline;
    EXPECT_EQ(testing::timeless(result.error()), c.error) << c.cmdline;
  }
  // The text names the line as shown, never as run.
  EXPECT_EQ(testing::timeless(run_submit_cmdline("sh -c 'echo oops >&2; exit 3' hunter2", "sh -c … ••••••").error()),
            "Command failed: sh -c … ••••••\noops\nexit status 3 after <time>");
  const auto garbage = run_submit_cmdline(kAppBin + " garbage");
  ASSERT_FALSE(garbage.ok());
  // Unparseable stdout from a submission gets a "parse json: " prefix, unlike the general runner's
  // fixed message.
  EXPECT_TRUE(garbage.error().starts_with("parse json: ")) << garbage.error();
}

// A rejected submission may answer on stderr; a successful one must answer on stdout.
TEST_F(CliRunner, SubmitAnswers) {
  // JSON on stdout with exit 0, and JSON on stderr with exit 1, are both answers. JSON only on
  // stdout with exit 1 is a failure, and its empty stderr adds no line to the report.
  EXPECT_EQ(run_submit_cmdline("sh -c 'echo \"{\\\"ok\\\":true}\"'").value(), Json({{"ok", true}}));
  EXPECT_EQ(run_submit_cmdline("sh -c 'echo \"{\\\"ok\\\":false}\" >&2; exit 1'").value(), Json({{"ok", false}}));
  EXPECT_EQ(testing::timeless(run_submit_cmdline("sh -c 'echo {} ; exit 1'").error()),
            "Command failed: sh -c 'echo {} ; exit 1'\nexit status 1 after <time>");
}

}  // namespace
}  // namespace dyx::services
