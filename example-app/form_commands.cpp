// What the interface's forms talk to: the schema of the submit commands, the submit commands themselves, and
// the option lists their choice fields load.
#include <algorithm>
#include <span>

#include "catalog.hpp"
#include "commands.hpp"
#include "submission.hpp"

namespace dyx::example_app {
namespace {

// The views point into constexpr catalog strings with static storage, so they stay valid for the
// whole run. Ids keep catalog order.
std::vector<std::string_view> ids(std::span<const Entry> entries) {
  std::vector<std::string_view> ids;
  for (const Entry& entry : entries) ids.push_back(entry.id);
  return ids;
}

// Role and region take their choices from the same catalog arrays that the roles command and
// region lists print.
const std::vector<Field> kUserFields = {
    {.name = "userName", .title = "User name", .required = true},
    {.name = "email", .title = "E-mail", .required = true},
    {.name = "password", .title = "Password"},
    {.name = "bio", .title = "About"},
    {.name = "age", .title = "Age", .type = FieldType::Integer, .minimum = 18, .maximum = 130},
    {.name = "quotaGb",
     .title = "Disk quota (GB)",
     .type = FieldType::Number,
     .minimum = 0.5,
     .maximum = 100,
     .multiple_of = 0.5},
    {.name = "role", .title = "Role", .type = FieldType::Choice, .required = true, .choices = ids(kRoles)},
    {.name = "team", .title = "Team", .type = FieldType::Choice, .choices = {std::begin(kTeams), std::end(kTeams)}},
    {.name = "region", .title = "Home region", .type = FieldType::Choice, .choices = ids(kRegions)},
    {.name = "shell", .title = "Login shell", .type = FieldType::Choice, .choices = {"bash", "zsh", "fish"}},
    {.name = "groups", .title = "Groups", .type = FieldType::Choices, .choices = {"dev", "ops", "qa", "sales"}},
    {.name = "notify", .title = "Send a welcome mail", .type = FieldType::Boolean},
};

// The memory bounds 128 and 16384 (128×128) and the CPU bounds 0.25 and 16 are themselves
// multiples of their steps, so both ends can be chosen.
const std::vector<Field> kDeployFields = {
    {.name = "service",
     .title = "Service",
     .type = FieldType::Choice,
     .required = true,
     .choices = {std::begin(kServices), std::end(kServices)}},
    {.name = "version", .title = "Version", .required = true},
    {.name = "environment",
     .title = "Environment",
     .type = FieldType::Choice,
     .required = true,
     .choices = ids(kEnvironments)},
    {.name = "replicas", .title = "Replicas", .type = FieldType::Integer, .minimum = 1, .maximum = 20},
    {.name = "memoryMb",
     .title = "Memory (MB)",
     .type = FieldType::Integer,
     .minimum = 128,
     .maximum = 16384,
     .multiple_of = 128},
    {.name = "cpu", .title = "CPUs", .type = FieldType::Number, .minimum = 0.25, .maximum = 16, .multiple_of = 0.25},
    {.name = "timeoutSec",
     .title = "Timeout (s)",
     .type = FieldType::Integer,
     .minimum = 0,
     .maximum = 3600,
     .exclusive_minimum = true},
    {.name = "ports", .title = "Ports", .type = FieldType::IntegerList, .minimum = 1, .maximum = 65535, .max_items = 4},
    {.name = "regions", .title = "Regions", .type = FieldType::Choices, .choices = ids(kRegions)},
    {.name = "tags", .title = "Tags", .type = FieldType::TextList, .max_items = 5},
    {.name = "dryRun", .title = "Dry run", .type = FieldType::Boolean},
};

// A missing key or a non-string value both give an empty string. An absent userName therefore
// reads as "" and matches neither reserved name.
std::string text_value(const Verdict& verdict, const char* name) {
  const auto it = verdict.values.find(name);
  return it != verdict.values.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void user_rules(Verdict& verdict) {
  const std::string user = text_value(verdict, "userName");
  if (user == "admin" || user == "root") verdict.problems.push_back({"userName", {}, "User name is already taken"});
  const std::string email = text_value(verdict, "email");
  const size_t at = email.find('@');
  // Only the first '@' is checked, and it must have text on both sides: "a@b" passes, while "@b",
  // "a@" and "ab" fail.
  if (at == std::string::npos || at == 0 || at + 1 == email.size()) {
    verdict.problems.push_back({"email", {}, "Not a valid e-mail address"});
  }
}

// The refusal returns early, so a legacy deployment reports no version or port problems.
void deploy_rules(Verdict& verdict) {
  if (text_value(verdict, "service") == "legacy") {
    verdict.refusal = "Deployments of legacy are frozen";
    return;
  }
  const std::string version = text_value(verdict, "version");
  // "1.2.3" passes. "1.2" has one dot. "1..2" has two dots but contains "..". ".1.2" starts with a
  // dot. "1.2.x" has a non-digit.
  const bool dotted = std::count(version.begin(), version.end(), '.') == 2 && !version.starts_with('.') &&
                      !version.ends_with('.') && version.find("..") == std::string::npos &&
                      std::all_of(version.begin(), version.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
  if (!dotted) verdict.problems.push_back({"version", {}, "Use a version like 1.2.3"});
  // An absent ports value becomes an empty array and the loop does nothing. Each problem carries
  // its index: [80, 22] reports index 1.
  const Json ports = verdict.values.value("ports", Json::array());
  for (size_t i = 0; i < ports.size(); ++i) {
    if (ports[i] == 22) verdict.problems.push_back({"ports", i, "Port 22 is reserved"});
  }
}

const SubmitCommand kCreateUser{"create-user", "Create a user account", kUserFields, user_rules, "Saved", false};
const SubmitCommand kDeploy{"deploy", "Deploy a service", kDeployFields, deploy_rules, "Deployment queued", true};
// This order is the order of commands in the full schema answer.
const SubmitCommand* const kSubmitCommands[] = {&kCreateUser, &kDeploy};

Json command_schema(const SubmitCommand& command) {
  return {{"name", command.name}, {"description", command.description}, {"input_schema", input_schema(command.fields)}};
}

}  // namespace

// No argument lists every submit command, one name lists just that command, and more than one
// argument is a usage error.
int schema(const Args& args) {
  if (args.size() > 1) return usage_error("schema [COMMAND]");
  Json commands = Json::array();
  for (const SubmitCommand* command : kSubmitCommands) {
    if (args.empty() || args[0] == command->name) commands.push_back(command_schema(*command));
  }
  // The list can be empty only when a name was given, because with no argument both commands are
  // added, so args[0] exists here.
  if (commands.empty()) return usage_error("schema: no submit command " + std::string(args[0]));
  print_answer(ok_answer({{"commands", std::move(commands)}}));
  return 0;
}

// Both submit commands hand their own field table and rule function to answer_submission.
int create_user(const Args& args) { return answer_submission(kCreateUser, args); }
int deploy(const Args& args) { return answer_submission(kDeploy, args); }

// Objects with "id" and "title" under data.items, where option lists are looked for by default.
int roles(const Args&) {
  print_answer(ok_answer({{"items", entry_objects(kRoles, "id", "title")}}));
  return 0;
}

// Plain strings under data.items: each is its own label and value.
int teams(const Args&) {
  // The array of string_views becomes a JSON array of strings.
  print_answer(ok_answer({{"items", kTeams}}));
  return 0;
}

// Rows keyed otherwise, under a path of their own: a field reads them with unwrap
// "data.environments[].code/caption".
int environments(const Args&) {
  // Same shape as roles, but the id and title sit under "code" and "caption", and the list sits
  // under data.environments instead of data.items.
  print_answer(ok_answer({{"environments", entry_objects(kEnvironments, "code", "caption")}}));
  return 0;
}

}  // namespace dyx::example_app
