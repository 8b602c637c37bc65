// Node objects carry "${APP_BIN}" in their commands: the interface expands it when it runs them, so the
// tree works wherever this program is installed.
#include <string>

#include "catalog.hpp"
#include "commands.hpp"

namespace dyx::example_app {
namespace {

Json items_answer(Json items) { return ok_answer({{"items", std::move(items)}}); }

// Builds an instance node: ("web", 2, "beta", "running") gives id web-2 and title "web-2 on beta
// (running)".
Json instance(const std::string& name, int number, const char* host, const char* state) {
  std::string id = name + "-" + std::to_string(number);
  return {{"id", id}, {"title", id + " on " + host + " (" + state + ")"}, {"host", host}, {"state", state}};
}

}  // namespace

// The first level: web and worker are lazy nodes that load their instances on expansion, api is an
// autoload node that also reloads on Enter, and db has no command, so it has nothing to load.
int services(const Args&) {
  print_answer(items_answer({
      {{"id", "web"},
       {"title", "web: public frontend"},
       {"widget", "lazy_items"},
       {"command", "${APP_BIN} service web"},
       {"initial_text", "Enter lists the web instances"}},
      {{"id", "api"},
       {"title", "api: backend, reloads on every Enter"},
       {"widget", "autoload_items"},
       {"expand_on_enter", true},
       {"command", "${APP_BIN} service api"}},
      {{"id", "worker"},
       {"title", "worker: no instances"},
       {"widget", "lazy_items"},
       {"command", "${APP_BIN} service worker"}},
      {{"id", "db"}, {"title", "db: managed database"}, {"engine", "postgres"}, {"port", 5432}},
  }));
  return 0;
}

// Second level: the instances of one service, and a command child that streams a rebuild.
int service(const Args& args) {
  if (args.size() != 1) return usage_error("service NAME");
  std::string name(args[0]);
  // worker answers an empty list rather than an error, so its node expands to nothing.
  if (name == "worker") {
    print_answer(items_answer(Json::array()));
    return 0;
  }
  // Any other name is a usage error, not an empty list.
  if (name != "web" && name != "api") return usage_error("unknown service: " + name);
  // Only api's second instance reports starting; the last child carries a command, so entering it
  // runs a short build instead of expanding.
  print_answer(items_answer({
      instance(name, 1, "alpha", "running"),
      instance(name, 2, "beta", name == "api" ? "starting" : "running"),
      {{"id", "rebuild"},
       {"title", "Rebuild " + name},
       {"command", "${APP_BIN} build --steps 3 --delay-ms 150"}},
  }));
  return 0;
}

// A root that mixes both loading modes: hosts and regions are autoload nodes, regions also reloads
// on Enter and reads its list from result.regions, and services loads lazily.
int inventory(const Args&) {
  print_answer(items_answer({
      {{"id", "hosts"}, {"title", "Hosts"}, {"widget", "autoload_items"}, {"command", "${APP_BIN} hosts"}},
      {{"id", "regions"},
       {"title", "Regions"},
       {"widget", "autoload_items"},
       {"expand_on_enter", true},
       {"unwrap", "result.regions"},
       {"command", "${APP_BIN} regions"}},
      {{"id", "services"},
       {"title", "Services"},
       {"widget", "lazy_items"},
       {"initial_text", "Enter loads the service list"},
       {"command", "${APP_BIN} services"}},
      {{"id", "owner"}, {"title", "Owner: platform team"}, {"contact", "platform@example.org"}},
  }));
  return 0;
}

// gamma gives its label under name instead of title.
int hosts(const Args&) {
  print_answer(items_answer({
      {{"id", "alpha"}, {"title", "alpha 10.0.0.11"}, {"cores", 8}, {"memory_gb", 32}},
      {{"id", "beta"}, {"title", "beta 10.0.0.12"}, {"cores", 16}, {"memory_gb", 64}},
      {{"id", "gamma"}, {"name", "gamma 10.0.0.13"}, {"cores", 4}, {"memory_gb", 16}},
  }));
  return 0;
}

// The list sits outside data.items: the node that loads it names the path with "unwrap".
int regions(const Args&) {
  print_answer({{"ok", true}, {"result", {{"regions", entry_objects(kRegions, "id", "title")}}}});
  return 0;
}

}  // namespace dyx::example_app
