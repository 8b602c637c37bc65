#pragma once
// Loader workers: each spawn starts one detached thread that does its work and sends exactly one LoadMsg (a send
// to a closed channel is ignored). The bodies below are the work itself, and block until it is done.
#include <functional>
#include <memory>
#include <string>

#include "model/menu_item.hpp"
#include "platform/channel.hpp"
#include "platform/child_request.hpp"
#include "platform/json.hpp"
#include "platform/result.hpp"
#include "state/load_msg.hpp"

namespace dyx::services {

using LoadSender = platform::Sender<state::LoadMsg>;

// Runs `work` on a worker thread and sends `reply` with the result filled in. When `work` throws, or no thread
// can be had for it, the result is the failure's text: a key never stays loading, a pane never stays waiting.
// The children `work` starts belong to `request`, when there is one.
void spawn_sending(LoadSender tx, state::LoadMsg reply, std::function<state::LoadResult()> work,
                   std::shared_ptr<platform::ChildRequest> request = nullptr);

// Children of a top-level entry.
state::LoadResult menu_children(const model::MenuItem& item);
// Children of a loaded node.
state::LoadResult value_children(const Json& node);
// A command's answer for a pane.
state::LoadResult pane_answer(const std::string& cmdline);
// A YAML document for a pane; a relative path is resolved against the configuration's directory.
state::LoadResult pane_file(const std::string& path);
// A form submission's answer; its error texts name the line as `shown`.
state::LoadResult submit_answer(const std::string& cmdline, const std::string& shown);
// A Markdown document's text; a relative path is resolved against the configuration's directory. The error says
// which file could not be read and why.
Result<std::string> markdown_file(const std::string& path);
// The same text as a JSON string, or a file error naming the resolved path.
state::LoadResult markdown_text(const std::string& path);

// Reported with MenuChildren and ValueChildren; `requested_at` comes back in the message, see LoadMsg.
void spawn_load_for_menu(model::MenuItem item, std::string key, uint64_t requested_at, LoadSender tx);
void spawn_load_for_value(Json node, std::string key, uint64_t requested_at, LoadSender tx);
void spawn_submit_form(std::string cmdline, std::string shown, state::LoadTarget target, LoadSender tx);
// Runs the command and drops its answer.
void spawn_command(std::string cmdline);

}  // namespace dyx::services
