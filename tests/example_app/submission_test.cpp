/*
 * Runs the demo application's two submit commands, create-user and deploy, as processes and checks
 * their JSON answers. A single flaw in an otherwise valid argument list must give exactly one
 * field error with its location and message. Refusals that are not validation carry only a
 * message, and accepted submissions echo their arguments and the parsed values. Every flawed case
 * either appends to one of the two valid bases with `with` or spells its list out, and `rejection`
 * hides how differently the two commands say no. The schema command is checked for the shape the
 * interface reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_run.hpp"
#include "platform/json.hpp"

namespace dyx::testing {
namespace {

using Words = std::vector<std::string>;

// Valid submissions; each case below adds one flaw.
const Words kUser = {"create-user", "--user-name", "bob", "--email", "bob@example.org", "--role", "viewer"};
// Cases needing another version or environment spell out their arguments instead of extending this
// base.
const Words kDeploy = {"deploy", "--service", "web", "--version", "1.2.3", "--environment", "prod"};

// The base is taken by value so the constants stay untouched. Extra words go at the end, so
// with(kUser, {"--age", "17"}) ends "... --role viewer --age 17".
Words with(Words base, const Words& extra) {
  base.insert(base.end(), extra.begin(), extra.end());
  return base;
}

// Bad JSON adds a failure showing the text and gives a null Json, so later value() lookups fall
// back to their defaults.
Json parse(const std::string& text) {
  auto document = parse_json(text);
  EXPECT_TRUE(document.ok()) << text;
  return document.ok() ? *document : Json();
}

// create-user rejects with {"ok":false} on stdout and exit 0; deploy with {"type":"error"} on stderr and
// exit 1. Gives the rejection's data.
Json rejection(const Words& args) {
  const auto run = run_app(args);
  // The stream is chosen by the first word alone; any args[0] other than "deploy" is treated as
  // create-user.
  const bool on_stderr = args[0] == "deploy";
  EXPECT_EQ(run.exit, on_stderr ? 1 : 0);
  const Json answer = parse(on_stderr ? run.err : run.out);
  // The stream not used for the answer must stay empty, so a rejection with stray output fails.
  EXPECT_EQ(on_stderr ? run.out : run.err, "");
  if (on_stderr) {
    EXPECT_EQ(answer.value("type", ""), "error");
    // deploy's error object must have no "ok" key at all.
    EXPECT_FALSE(answer.contains("ok"));
  } else {
    // A missing "ok" defaults to true here, so an answer without it fails.
    EXPECT_EQ(answer.value("ok", true), false);
  }
  // An answer without data gives an empty object, whose message then reads as "" and fails the
  // caller's checks.
  return answer.value("data", Json::object());
}

TEST(Submission, OneFlawGivesOneFieldError) {
  struct Case {
    Words args;
    // The location is "body", then the property's camelCase name, then for list items the index.
    // For example, {"body", "groups", 1} marks the second --groups value.
    Json loc;
    std::string msg;
  };
  // Each case has exactly one flaw. In "--groups dev --groups admins" only index 1 is wrong, since
  // dev is accepted. Giving --age twice is a flaw, whereas repeating a list flag is not.
  const Case cases[] = {
      {with(kUser, {"--age", "17"}), {"body", "age"}, "Must be at least 18"},
      {with(kUser, {"--age", "131"}), {"body", "age"}, "Must be at most 130"},
      {with(kUser, {"--age", "1e2"}), {"body", "age"}, "Not an integer"},
      {with(kUser, {"--age", "20", "--age", "21"}), {"body", "age"}, "Given more than once"},
      {with(kUser, {"--quota-gb", "0.7"}), {"body", "quotaGb"}, "Must be a multiple of 0.5"},
      {with(kUser, {"--quota-gb", "inf"}), {"body", "quotaGb"}, "Not a number"},
      {with(kUser, {"--team", "finance"}), {"body", "team"}, "Must be one of: platform, payments, search, mobile"},
      {with(kUser, {"--groups", "dev", "--groups", "admins"}), {"body", "groups", 1},
       "Must be one of: dev, ops, qa, sales"},
      {{"create-user", "--email", "bob@example.org", "--role", "viewer"}, {"body", "userName"}, "Field required"},
      {{"create-user", "--user-name", "", "--email", "b@x", "--role", "admin"}, {"body", "userName"}, "Field required"},
      {{"create-user", "--user-name", "root", "--email", "b@x", "--role", "admin"}, {"body", "userName"},
       "User name is already taken"},
      {{"create-user", "--user-name", "bob", "--email", "bob@", "--role", "admin"}, {"body", "email"},
       "Not a valid e-mail address"},
      {with(kDeploy, {"--timeout-sec", "0"}), {"body", "timeoutSec"}, "Must be greater than 0"},
      {with(kDeploy, {"--memory-mb", "200"}), {"body", "memoryMb"}, "Must be a multiple of 128"},
      {with(kDeploy, {"--cpu", "0.3"}), {"body", "cpu"}, "Must be a multiple of 0.25"},
      {with(kDeploy, {"--ports", "80", "--ports", "70000"}), {"body", "ports", 1}, "Must be at most 65535"},
      {with(kDeploy, {"--ports", "443", "--ports", "22"}), {"body", "ports", 1}, "Port 22 is reserved"},
      {with(kDeploy, {"--tags", "a", "--tags", "b", "--tags", "c", "--tags", "d", "--tags", "e", "--tags", "f"}),
       {"body", "tags"}, "At most 5 items"},
      {{"deploy", "--service", "web", "--version", "1.2", "--environment", "dev"}, {"body", "version"},
       "Use a version like 1.2.3"},
  };
  for (const Case& c : cases) {
    const Json data = rejection(c.args);
    EXPECT_EQ(data.value("message", ""), "Validation failed") << c.msg;
    const Json errors = data.value("details", Json::object()).value("errors", Json::array());
    // A second error would mean the case holds more than one flaw or validation reports too much,
    // so exactly one is required.
    ASSERT_EQ(errors.size(), 1u) << data.dump();
    EXPECT_EQ(errors[0].value("loc", Json()), c.loc) << c.msg;
    EXPECT_EQ(errors[0].value("msg", ""), c.msg);
  }
}

TEST(Submission, RefusalsCarryOnlyAMessage) {
  struct Case {
    Words args;
    std::string message;
  };
  // Unknown options, stray words and a missing value are refused before any field is validated,
  // and the legacy freeze is a rule of deploy itself; none of these may carry details.
  const Case cases[] = {
      {with(kUser, {"--nickname", "b"}), "Unknown option --nickname"},
      {with(kUser, {"stray"}), "Unexpected argument stray"},
      {with(kUser, {"--age"}), "Missing value after --age"},
      {{"deploy", "--service", "legacy", "--version", "1.2.3", "--environment", "prod"},
       "Deployments of legacy are frozen"},
  };
  for (const Case& c : cases) {
    const Json data = rejection(c.args);
    EXPECT_EQ(data.value("message", ""), c.message);
    EXPECT_FALSE(data.contains("details")) << c.message;
  }
}

TEST(Submission, AcceptedAnswerEchoesTheArgumentsAndTheValues) {
  struct Case {
    Words args;
    std::string message;
    Json values;
  };
  // The bio holds an apostrophe, double quotes and "#", passed as one argv word with no shell, and
  // must come back unchanged. --notify takes no value and becomes true, repeated --groups and
  // --ports gather into arrays, and numbers come back typed ("20" as 20, "1.5" as 1.5). deploy
  // reports dryRun as false although it was never given.
  const Case cases[] = {
      {with(kUser, {"--bio", "it's \"quoted\" #1", "--notify", "--groups", "dev", "--groups", "qa", "--age", "20",
                    "--quota-gb", "1.5"}),
       "Saved",
       {{"userName", "bob"},
        {"email", "bob@example.org"},
        {"role", "viewer"},
        {"bio", "it's \"quoted\" #1"},
        {"notify", true},
        {"groups", {"dev", "qa"}},
        {"age", 20},
        {"quotaGb", 1.5}}},
      {with(kDeploy, {"--ports", "80", "--ports", "443", "--cpu", "0.75", "--timeout-sec", "1"}),
       "Deployment queued",
       {{"service", "web"},
        {"version", "1.2.3"},
        {"environment", "prod"},
        {"ports", {80, 443}},
        {"cpu", 0.75},
        {"timeoutSec", 1},
        {"dryRun", false}}},
  };
  for (const Case& c : cases) {
    const auto run = run_app(c.args);
    ASSERT_EQ(run.exit, 0) << run.err;
    const Json answer = parse(run.out);
    EXPECT_EQ(answer.value("ok", false), true);
    const Json data = answer.value("data", Json::object());
    EXPECT_EQ(data.value("message", ""), c.message);
    // args echoes everything after the command name, so kUser without "create-user".
    EXPECT_EQ(data.value("args", Json()), Json(Words(c.args.begin() + 1, c.args.end())));
    EXPECT_EQ(data.value("values", Json()), c.values);
  }
}

// What the interface reads from "<app> schema": data.commands[].name and .input_schema.
TEST(Submission, SchemaListsTheSubmitCommands) {
  // With no argument, schema lists every submit command; the names must be exactly these two, in
  // this order.
  const Json all = parse(run_app({"schema"}).out);
  std::vector<std::string> names;
  for (const Json& command : all["data"]["commands"]) {
    names.push_back(command.value("name", ""));
    const Json schema = command.value("input_schema", Json::object());
    EXPECT_EQ(schema.value("type", ""), "object");
    EXPECT_FALSE(schema.value("properties", Json::object()).empty());
    EXPECT_FALSE(schema.value("required", Json::array()).empty());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"create-user", "deploy"}));

  // Naming a command returns only that one; an unknown name exits with status 2.
  const Json one = parse(run_app({"schema", "deploy"}).out);
  ASSERT_EQ(one["data"]["commands"].size(), 1u);
  EXPECT_EQ(one["data"]["commands"][0]["name"], "deploy");
  EXPECT_EQ(run_app({"schema", "nope"}).exit, 2);
}

}  // namespace
}  // namespace dyx::testing
