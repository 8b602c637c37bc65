/*
 * Wraps the services' blocking loads as LoadResults and runs them on detached threads that each
 * send one LoadMsg. to_load_result maps either error type to a LoadError of a chosen kind, and
 * maps success to a LoadOutcome; a bare JSON answer becomes a LoadValue. Each spawn_* function
 * builds its reply with key, target and request time. It then hands spawn_sending a closure that
 * owns its inputs, because the thread may outlive the caller.
 */
#include "services/loader.hpp"

#include <functional>
#include <memory>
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

using state::LoadError;
using state::LoadMsg;
using state::LoadResult;
using state::LoadTarget;
using Kind = LoadError::Kind;

// These overloads let to_load_result take both children results, which are outcomes already, and
// plain JSON answers.
state::LoadOutcome as_outcome(state::LoadOutcome outcome) { return outcome; }
state::LoadOutcome as_outcome(Json answer) { return state::LoadValue{std::move(answer)}; }

// Only the outermost message of a command error is ever shown.
std::string error_text(CommandError&& error) { return std::move(error.message); }
// Serves Result<Json> and Result<std::string>, whose errors are already plain text.
std::string error_text(std::string&& error) { return std::move(error); }

template <class T, class E>
LoadResult to_load_result(Result<T, E> result, Kind kind = Kind::Command, std::string path = {}) {
  // Kind and path matter only on failure. Commands default to Command with no path, and files pass
  // File with the resolved path.
  if (!result) return LoadError{kind, error_text(std::move(result).error()), std::move(path)};
  return as_outcome(std::move(result).value());
}

LoadMsg reply_to(std::string key, LoadTarget target, uint64_t requested_at = 0) {
  // The empty LoadError is only a placeholder: spawn_sending overwrites the result on every path
  // before it sends.
  LoadMsg reply{std::move(key), LoadError{}, target};
  reply.requested_at = requested_at;
  return reply;
}

}  // namespace

void spawn_sending(LoadSender tx, LoadMsg reply, std::function<LoadResult()> work,
                   std::shared_ptr<platform::ChildRequest> request) {
  // Shared, so that the reply is still at hand when no thread can be had.
  auto job = std::make_shared<LoadMsg>(std::move(reply));
  // The reply is captured through a shared pointer, so that if spawn_detached refuses, the same
  // reply is still here to fill in and send.
  const bool started = platform::spawn_detached([tx, job, work = std::move(work), request = std::move(request)] {
    // The scope lasts for the whole of work, so any children started meanwhile belong to request.
    const platform::ChildRequestScope scope(request);
    try {
      job->result = work();
    } catch (...) {
      // Any exception still produces a message, as a Worker error, so the receiver is never left
      // waiting.
      job->result = LoadError{Kind::Worker, platform::failed_worker_text(), {}};
    }
    (void)tx.send(std::move(*job));
  });
  // On a started thread the worker sends. Otherwise this calling thread sends a Worker error
  // itself.
  if (started) return;
  job->result = LoadError{Kind::Worker, std::string(platform::kThreadRefused), {}};
  (void)tx.send(std::move(*job));
}

LoadResult menu_children(const model::MenuItem& item) { return to_load_result(load_lazy_children_cmd(item)); }

LoadResult value_children(const Json& node) { return to_load_result(load_lazy_children_value_cmd(node)); }

LoadResult pane_answer(const std::string& cmdline) { return to_load_result(run_cmdline_to_json(cmdline)); }

// The path as configured names the file in parse errors; the resolved one names it in read errors.
LoadResult pane_file(const std::string& path) {
  std::string resolved = platform::resolve_config_relative(path);
  // The resolved path is the one opened, while the configured path names the file in parse errors.
  Result<Json> document = platform::read_yaml_file(resolved, path);
  return to_load_result(std::move(document), Kind::File, std::move(resolved));
}

LoadResult submit_answer(const std::string& cmdline, const std::string& shown) {
  return to_load_result(run_submit_cmdline(cmdline, shown));
}

namespace {

Result<std::string> read_markdown(const std::string& resolved, const std::string& path) {
  // Reads at most kMarkdownFileMaxBytes. On failure the message quotes the path as configured.
  auto text = platform::read_text_file(resolved, platform::kMarkdownFileMaxBytes);
  if (!text) return fail("reading " + platform::quoted(path) + ": " + text.error());
  return text;
}

}  // namespace

Result<std::string> markdown_file(const std::string& path) {
  return read_markdown(platform::resolve_config_relative(path), path);
}

LoadResult markdown_text(const std::string& path) {
  std::string resolved = platform::resolve_config_relative(path);
  auto text = read_markdown(resolved, path);
  if (!text) return LoadError{Kind::File, std::move(text).error(), std::move(resolved)};
  // Success is wrapped as a JSON string so it travels like any other loaded value.
  return state::LoadOutcome{state::LoadValue{Json(std::move(text).value())}};
}

void spawn_load_for_menu(model::MenuItem item, std::string key, uint64_t requested_at, LoadSender tx) {
  spawn_sending(std::move(tx), reply_to(std::move(key), LoadTarget::MenuChildren, requested_at),
                [item = std::move(item)] { return menu_children(item); });
}

void spawn_load_for_value(Json node, std::string key, uint64_t requested_at, LoadSender tx) {
  spawn_sending(std::move(tx), reply_to(std::move(key), LoadTarget::ValueChildren, requested_at),
                [node = std::move(node)] { return value_children(node); });
}

void spawn_submit_form(std::string cmdline, std::string shown, LoadTarget target, LoadSender tx) {
  // Form submissions carry an empty key and a zero request time, so only target tells them apart.
  spawn_sending(std::move(tx), reply_to(std::string(), target),
                [cmdline = std::move(cmdline), shown = std::move(shown)] { return submit_answer(cmdline, shown); });
}

// Even a thread refusal is ignored, as is the parsed answer or any error.
void spawn_command(std::string cmdline) {
  // Nobody waits for its answer, so nobody is told when it cannot run.
  (void)platform::spawn_detached([cmdline = std::move(cmdline)] { (void)run_cmdline_to_json(cmdline); });
}

}  // namespace dyx::services
