/*
 * Tests the lazy child loaders. load_lazy_children_value_cmd takes a Json node with a command and
 * an optional unwrap, and load_lazy_children_cmd takes a MenuItem. Both run the command and give
 * either LoadChildren with a list or LoadValue with the whole answer. Without unwrap the list
 * comes from data.items, while unwrap names a dot path that replaces it. Odd answers are echoed
 * with printf, and the result is compared with what parse_answer, the library reader, makes of the
 * same text.
 */
#include "build_paths.hpp"
#include "services/children.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/json_samples.hpp"

namespace dyx::services {
namespace {

class ChildrenTest : public ::testing::Test {
 protected:
  // Set once for the suite, overwriting any value, so ${APP_BIN} in commands names the example
  // program built with the tests.
  static void SetUpTestSuite() { setenv("DYX_APP_BIN", DYX_TEST_BIN_DIR "/example-app", 1); }
};

std::vector<std::string> child_ids(const state::LoadOutcome& outcome) {
  std::vector<std::string> ids;
  // Valid only on a LoadChildren outcome; std::get throws otherwise, and the test reports that as
  // a failure.
  const model::ChildList& list = std::get<state::LoadChildren>(outcome).children;
  for (size_t i = 0; i < list.size(); ++i) ids.push_back(list.value(i).value("id", "?"));
  return ids;
}

model::MenuItem menu_item(std::string title, std::optional<std::string> command) {
  model::MenuItem item;
  item.id = "item";
  item.title = std::move(title);
  item.command = std::move(command);
  return item;
}

struct Case {
  const char* command;
  std::optional<std::string> unwrap;
  // Absent: the whole answer comes back as a single value.
  std::optional<std::vector<std::string>> ids;
};

TEST_F(ChildrenTest, PicksTheListOrFallsBackToTheWholeAnswer) {
  using Ids = std::vector<std::string>;
  // "service worker" gives an empty list, while "status" and "info" give the whole answer. An
  // unwrap path wins over data.items even when it misses, and a numeric piece such as "0" is a
  // key, not a list index.
  const Case cases[] = {
      {"${APP_BIN} hosts", std::nullopt, Ids{"alpha", "beta", "gamma"}},
      {"${APP_BIN} service worker", std::nullopt, Ids{}},
      {"${APP_BIN} status", std::nullopt, std::nullopt},          // no data
      {"${APP_BIN} info", std::nullopt, std::nullopt},            // data without items
      {"${APP_BIN} regions", "result.regions", Ids{"eu-west", "us-east"}},
      {"${APP_BIN} regions", "result.missing", std::nullopt},
      {"${APP_BIN} hosts", "data", std::nullopt},                 // unwrap wins over data.items
      {"${APP_BIN} hosts", "data.items.0", std::nullopt},         // pieces never index lists
      {"${APP_BIN} hosts", "", std::nullopt},                     // the empty key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " unwrap=" + c.unwrap.value_or("<none>"));
    Json node = {{"command", c.command}};
    if (c.unwrap) node["unwrap"] = *c.unwrap;
    auto outcome = load_lazy_children_value_cmd(node);
    ASSERT_TRUE(outcome.ok()) << outcome.error().message;
    if (c.ids) {
      EXPECT_EQ(child_ids(*outcome), *c.ids);
    } else {
      ASSERT_TRUE(std::holds_alternative<state::LoadValue>(*outcome));
      // The expected value is the same command run directly, so the loader adds nothing to the
      // answer.
      EXPECT_EQ(std::get<state::LoadValue>(*outcome).value, run_cmdline_to_json(c.command).value());
    }
  }
}

TEST_F(ChildrenTest, MenuItemUsesItsCommandAndUnwrap) {
  model::MenuItem item = menu_item("Regions", "${APP_BIN} regions");
  item.unwrap = "result.regions";
  auto outcome = load_lazy_children_cmd(item);
  ASSERT_TRUE(outcome.ok()) << outcome.error().message;
  EXPECT_EQ(child_ids(*outcome), (std::vector<std::string>{"eu-west", "us-east"}));
}

TEST_F(ChildrenTest, MissingCommandFailsWithoutRunningAnything) {
  auto menu = load_lazy_children_cmd(menu_item("Build", std::nullopt));
  ASSERT_FALSE(menu.ok());
  EXPECT_EQ(menu.error().message, "No command configured for 'Build'.");

  // A node without a command, with a non-string command, or not an object at all gets the same
  // message.
  for (const Json& node : {Json{{"title", "n"}}, Json{{"command", 42}}, Json::array()}) {
    auto outcome = load_lazy_children_value_cmd(node);
    ASSERT_FALSE(outcome.ok()) << node.dump();
    EXPECT_EQ(outcome.error().message, "No command configured for this node");
  }
}

TEST_F(ChildrenTest, CommandFailureIsTheRunnersError) {
  auto outcome = load_lazy_children_value_cmd({{"command", "${APP_BIN} fail"}});
  ASSERT_FALSE(outcome.ok());
  // rfind with position 0 tests for the prefix; the stderr and ending that follow vary.
  EXPECT_EQ(outcome.error().message.rfind("Command failed: ${APP_BIN} fail\n", 0), 0u) << outcome.error().message;
}

// Answers of every odd shape give the nodes the library's reader gives, or its error.
TEST_F(ChildrenTest, OddAnswersGiveTheLibrarysNodesOrError) {
  struct Odd {
    std::string answer;
    std::optional<std::string> unwrap;
    // The list expected, as JSON text; absent: the whole answer as a single value, or the reader's error.
    std::optional<std::string> children;
  };
  // Ids of every Json type, a duplicate "id" key, non-object items and an integer one past 2^64.
  // The list must come back as the reader gives it.
  const std::string mixed =
      R"([{"id":7,"title":"seven"},{"id":-2},{"id":1.5},{"id":true},{"id":null},{"id":{"x":1}},{"id":[1]},)"
      R"({"id":"s","b":1,"a":2,"id":"t"},"plain",3,null,[],{"name":"no title"},18446744073709551616])";
  // A duplicate "items" keeps the last one, the three bytes before the object do not stop the
  // read, and 1e-400 becomes 0.0. Items that are an object, data that is a list, and a non-object
  // answer all fall back to the whole answer. Truncated text, a trailing comma, two documents and
  // 600-deep nesting are reader errors.
  const Odd cases[] = {
      {R"({"ok":true,"data":{"items":)" + mixed + "}}", std::nullopt, mixed},
      {R"({"data":{"items":[1],"items":[{"id":"last"}]}})", std::nullopt, R"([{"id":"last"}])"},
      {"\xEF\xBB\xBF" R"({"data":{"items":[{"id":"bom"},1e-400]}})", std::nullopt, R"([{"id":"bom"},0.0])"},
      {R"({"a":{"b":[{"title":"t"}]},"data":{"items":[]}})", "a.b", R"([{"title":"t"}])"},
      {R"({"data":{"items":{"id":"x"}}})", std::nullopt, std::nullopt},
      {R"({"data":[1]})", std::nullopt, std::nullopt},
      {"[1,2]", std::nullopt, std::nullopt},
      {R"("just text")", std::nullopt, std::nullopt},
      {"42", "data", std::nullopt},
      // errors
      {R"({"data":)", std::nullopt, std::nullopt},
      {R"({"data":{"items":[1,]}})", std::nullopt, std::nullopt},
      {"{} {}", std::nullopt, std::nullopt},
      {std::string(600, '[') + std::string(600, ']'), std::nullopt, std::nullopt},
  };
  for (const Odd& c : cases) {
    SCOPED_TRACE(c.answer.substr(0, 60));
    // The answer sits inside single quotes for the shell, so no case may itself contain a single
    // quote.
    Json node = {{"command", "printf %s '" + c.answer + "'"}};
    if (c.unwrap) node["unwrap"] = *c.unwrap;
    auto outcome = load_lazy_children_value_cmd(node);
    // The reader's result decides what is expected: an error must come through unchanged in
    // message and cause, and otherwise the loader's nodes must match its tree.
    const auto library = parse_answer(c.answer);
    if (!library.ok()) {
      ASSERT_FALSE(outcome.ok());
      EXPECT_EQ(outcome.error().message, library.error().message);
      EXPECT_EQ(outcome.error().cause, library.error().cause);
      continue;
    }
    ASSERT_TRUE(outcome.ok()) << outcome.error().message;
    if (c.children) {
      ASSERT_TRUE(std::holds_alternative<state::LoadChildren>(*outcome));
      // The children's JSON text is parsed back so it is compared as a tree, not as text.
      const Json list = parse_json(std::get<state::LoadChildren>(*outcome).children.json()).value();
      EXPECT_TRUE(same_tree(list, parse_json(*c.children).value()));
    } else {
      ASSERT_TRUE(std::holds_alternative<state::LoadValue>(*outcome));
      EXPECT_TRUE(same_tree(std::get<state::LoadValue>(*outcome).value, *library));
    }
  }
}

}  // namespace
}  // namespace dyx::services
