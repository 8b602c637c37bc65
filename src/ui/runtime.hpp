#pragma once
// What a run needs besides its state: the channels through which workers answer. The drivers own it; the effect
// runner sends on it and delivery drains it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/channel.hpp"
#include "platform/command_log.hpp"
#include "platform/debug_log.hpp"
#include "platform/wake_pipe.hpp"
#include "services/open_requests.hpp"
#include "state/app_msg.hpp"
#include "state/load_msg.hpp"
#include "state/progress_event.hpp"
#include "ui/config_watch.hpp"
#include "ui/document_watch.hpp"

namespace dyx::ui {

struct Runtime {
  // An effect whose channel is missing is dropped whole: only tests build a runtime without them.
  std::optional<platform::Sender<state::LoadMsg>> load_tx;
  std::optional<platform::Receiver<state::LoadMsg>> load_rx;
  std::optional<platform::Sender<state::ProgressEvent>> progress_tx;
  std::optional<platform::Receiver<state::ProgressEvent>> progress_rx;
  // Workers whose answer is already the message for update: the configuration or a document read again.
  std::optional<platform::Sender<state::AppMsg>> message_tx;
  std::optional<platform::Receiver<state::AppMsg>> message_rx;

  // Readable once an answer waits on either channel; absent when no pipe could be made, and then answers wait
  // for the next tick.
  std::shared_ptr<const platform::WakePipe> wake;

  // The commands of requests whose answers are still wanted, so that the others can be ended.
  services::OpenRequests requests;

  // The looks at the configuration file and the documents on screen so far.
  ConfigWatch config_watch;
  DocumentWatch document_watch;

  // Text waiting for the clipboard: only the interactive driver has a terminal to send it through.
  std::optional<std::string> clipboard;

  // Every command the workers run; absent, nothing is recorded.
  std::shared_ptr<platform::CommandLog> commands;
  // The debug log the user asked for, or nothing.
  std::shared_ptr<platform::DebugLog> debug;

  // An event for the debug log, when there is one.
  void note(std::string_view event) const {
    if (debug) debug->write(event);
  }

  // Every channel in place, sharing one wake-up, and the command log telling `debug` of each command.
  static Runtime open(std::shared_ptr<platform::DebugLog> debug = nullptr) {
    Runtime runtime;
    runtime.commands = std::make_shared<platform::CommandLog>(debug);
    runtime.debug = std::move(debug);
    if (auto wake = platform::WakePipe::open()) runtime.wake = std::move(*wake);
    auto [load_tx, load_rx] = platform::make_channel<state::LoadMsg>(runtime.wake);
    auto [progress_tx, progress_rx] = platform::make_channel<state::ProgressEvent>(runtime.wake);
    runtime.load_tx.emplace(std::move(load_tx));
    runtime.load_rx.emplace(std::move(load_rx));
    runtime.progress_tx.emplace(std::move(progress_tx));
    runtime.progress_rx.emplace(std::move(progress_rx));
    auto [message_tx, message_rx] = platform::make_channel<state::AppMsg>(runtime.wake);
    runtime.message_tx.emplace(std::move(message_tx));
    runtime.message_rx.emplace(std::move(message_rx));
    return runtime;
  }
};

}  // namespace dyx::ui
