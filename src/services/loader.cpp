#include "services/loader.hpp"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/files.hpp"
#include "platform/thread.hpp"
#include "platform/yaml_file.hpp"
#include "services/children.hpp"
#include "services/cli_runner.hpp"

namespace dyx::services {
namespace {

using state::LoadMsg;
using state::LoadResult;
using state::LoadTarget;

state::LoadOutcome as_outcome(state::LoadOutcome outcome) { return outcome; }
state::LoadOutcome as_outcome(Json answer) { return state::LoadValue{std::move(answer)}; }

// Only the outermost message of a command error is ever shown.
std::string error_text(CommandError&& error) { return std::move(error.message); }
std::string error_text(std::string&& error) { return std::move(error); }

template <class T, class E>
LoadResult to_load_result(Result<T, E> result) {
  if (!result) return error_text(std::move(result).error());
  return as_outcome(std::move(result).value());
}

// The path as configured names the file in parse errors; the resolved one names it in read errors.
LoadResult read_pane_yaml(const std::string& path) {
  auto document = platform::read_yaml_file(platform::resolve_config_relative(path), path);
  if (!document) return std::move(document).error();
  return as_outcome(std::move(document).value());
}

LoadMsg stamped(LoadMsg msg, uint64_t requested_at) {
  msg.requested_at = requested_at;
  return msg;
}

}  // namespace

void spawn_sending(LoadSender tx, std::string key, LoadTarget target, std::function<LoadMsg()> work) {
  platform::spawn_detached([tx = std::move(tx), key = std::move(key), target, work = std::move(work)] {
    std::optional<LoadMsg> msg;
    try {
      msg = work();
    } catch (...) {
      msg = LoadMsg{key, platform::failed_worker_text(), target};
    }
    (void)tx.send(std::move(*msg));
  });
}

std::string pane_key(LoadTarget target) {
  switch (target) {
    case LoadTarget::PaneACmd: return "panel:A";
    case LoadTarget::PaneBCmd: return "panel:B";
    default: return "panel:?";
  }
}

LoadMsg load_for_menu(const model::MenuItem& item, std::string key) {
  return {std::move(key), to_load_result(load_lazy_children_cmd(item)), LoadTarget::MenuChildren};
}

LoadMsg load_for_value(const Json& node, std::string key) {
  return {std::move(key), to_load_result(load_lazy_children_value_cmd(node)), LoadTarget::ValueChildren};
}

LoadMsg load_panel_cmd(const std::string& cmdline, LoadTarget target) {
  return {pane_key(target), to_load_result(run_cmdline_to_json(cmdline)), target};
}

LoadMsg load_panel_yaml(const std::string& path, LoadTarget target) {
  return {pane_key(target), read_pane_yaml(path), target};
}

LoadMsg submit_form(const std::string& cmdline, const std::string& shown, LoadTarget target) {
  return {"panel:B", to_load_result(run_submit_cmdline(cmdline, shown)), target};
}

void spawn_load_for_menu(model::MenuItem item, std::string key, uint64_t requested_at, LoadSender tx) {
  spawn_sending(std::move(tx), key, LoadTarget::MenuChildren, [item = std::move(item), key, requested_at] {
    return stamped(load_for_menu(item, key), requested_at);
  });
}

void spawn_load_for_value(Json node, std::string key, uint64_t requested_at, LoadSender tx) {
  spawn_sending(std::move(tx), key, LoadTarget::ValueChildren, [node = std::move(node), key, requested_at] {
    return stamped(load_for_value(node, key), requested_at);
  });
}

void spawn_load_panel_cmd(std::string cmdline, LoadTarget target, LoadSender tx) {
  spawn_sending(std::move(tx), pane_key(target), target,
                [cmdline = std::move(cmdline), target] { return load_panel_cmd(cmdline, target); });
}

void spawn_load_panel_yaml(std::string path, LoadTarget target, LoadSender tx) {
  spawn_sending(std::move(tx), pane_key(target), target,
                [path = std::move(path), target] { return load_panel_yaml(path, target); });
}

void spawn_submit_form(std::string cmdline, std::string shown, LoadTarget target, LoadSender tx) {
  spawn_sending(std::move(tx), "panel:B", target, [cmdline = std::move(cmdline), shown = std::move(shown), target] {
    return submit_form(cmdline, shown, target);
  });
}

}  // namespace dyx::services
