// example-app: the demo application dyx-tui fronts. Sub-commands answer with one JSON document on stdout
// (or progress lines ending in a result); see commands.hpp.
#include <cstdio>
#include <exception>
#include <string_view>

#include "commands.hpp"

namespace {

using namespace dyx::example_app;

// One row of the dispatch table: the word matched against argv[1], the text print_usage shows, and
// the function that receives the remaining arguments and returns the exit status.
struct Command {
  std::string_view name;
  std::string_view usage;
  int (*run)(const Args&);
};

// main searches this in order and returns at the first match, so a name listed twice would only
// ever reach its first row.
constexpr Command kCommands[] = {
    {"info", "info", info},
    {"status", "status", status},
    {"logs", "logs", logs},
    {"build", "build [--steps N] [--delay-ms M]", build},
    {"fail", "fail", fail},
    {"garbage", "garbage", garbage},
    {"services", "services", services},
    {"service", "service NAME", service},
    {"inventory", "inventory", inventory},
    {"hosts", "hosts", hosts},
    {"regions", "regions", regions},
    {"big", "big --mb N", big},
    {"noisy", "noisy --stderr-mb N", noisy},
    {"deep", "deep --levels N", deep},
    {"env", "env NAME", env},
    {"args", "args WORD...", args},
    {"ticker", "ticker [--interval-ms M] [--count N] [--exit CODE]", ticker},
    {"crash", "crash", crash},
    {"escapes", "escapes", escapes},
    {"flood", "flood [--seconds N]", flood},
    {"schema", "schema [COMMAND]", schema},
    {"create-user", "create-user --user-name NAME --email ADDRESS --role ROLE [--FLAG VALUE]...", create_user},
    {"deploy", "deploy --service NAME --version X.Y.Z --environment ENV [--FLAG VALUE]...", deploy},
    {"roles", "roles", roles},
    {"teams", "teams", teams},
    {"environments", "environments", environments},
};

// Writes to stderr so stdout stays free for answers; %.*s is needed because a string_view need not
// end in a null. Returns kUsageStatus so callers can return it as the exit status.
int print_usage() {
  std::fputs("usage: example-app COMMAND [ARGS]\ncommands:\n", stderr);
  for (const Command& command : kCommands) {
    std::fprintf(stderr, "  %.*s\n", int(command.usage.size()), command.usage.data());
  }
  return kUsageStatus;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return print_usage();
  std::string_view name = argv[1];
  // Everything after the command name: "example-app build --steps 3" gives the arguments --steps
  // and 3.
  Args rest(argv + 2, argv + argc);
  for (const Command& command : kCommands) {
    if (command.name != name) continue;
    try {
      // A std::exception escaping a command becomes one line on stderr and exit status 1.
      return command.run(rest);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "example-app: %s\n", error.what());
      return 1;
    }
  }
  std::fprintf(stderr, "example-app: unknown command: %s\n", argv[1]);
  return print_usage();
}
