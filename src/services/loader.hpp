#pragma once
// Loader workers: each spawn_* starts one detached thread that does its work and sends exactly one LoadMsg
// (a send to a closed channel is ignored). The synchronous bodies are the work itself.
#include <functional>
#include <string>

#include "model/menu_item.hpp"
#include "platform/channel.hpp"
#include "platform/json.hpp"
#include "state/load_msg.hpp"

namespace dyx::services {

using LoadSender = platform::Sender<state::LoadMsg>;

// Runs `work` on its own detached thread and sends the one message it produces; a closed channel is ignored.
// When `work` throws, the message is the failure's text under `key` and `target`: a key never stays loading.
void spawn_sending(LoadSender tx, std::string key, state::LoadTarget target, std::function<state::LoadMsg()> work);

// "panel:A" for PaneACmd, "panel:B" for PaneBCmd, "panel:?" for anything else.
std::string pane_key(state::LoadTarget target);

// Children of a top-level entry, reported with MenuChildren.
state::LoadMsg load_for_menu(const model::MenuItem& item, std::string key);
// Children of a loaded node, reported with ValueChildren.
state::LoadMsg load_for_value(const Json& node, std::string key);
// A command's answer for a pane.
state::LoadMsg load_panel_cmd(const std::string& cmdline, state::LoadTarget target);
// A YAML document for a pane; a relative path is resolved against the configuration's directory.
state::LoadMsg load_panel_yaml(const std::string& path, state::LoadTarget target);
// A form submission; always keyed "panel:B". Its error texts name the line as `shown`.
state::LoadMsg submit_form(const std::string& cmdline, const std::string& shown, state::LoadTarget target);

// `requested_at` comes back in the message, see LoadMsg.
void spawn_load_for_menu(model::MenuItem item, std::string key, uint64_t requested_at, LoadSender tx);
void spawn_load_for_value(Json node, std::string key, uint64_t requested_at, LoadSender tx);
void spawn_load_panel_cmd(std::string cmdline, state::LoadTarget target, LoadSender tx);
void spawn_load_panel_yaml(std::string path, state::LoadTarget target, LoadSender tx);
void spawn_submit_form(std::string cmdline, std::string shown, state::LoadTarget target, LoadSender tx);

}  // namespace dyx::services
