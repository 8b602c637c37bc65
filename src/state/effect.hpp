#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/menu_item.hpp"
#include "platform/file_stamp.hpp"
#include "platform/json.hpp"
#include "state/shown_documents.hpp"
#include "state/supervision.hpp"
#include "state/toast_level.hpp"

namespace dyx::state {

namespace effects {
struct LoadForMenu {
  model::MenuItem item;
  std::string key;
};
struct LoadForValue {
  std::string key;
  Json value;
};
struct RunStreaming {
  std::string command;
  // Its number among the streamed commands: only the latest one's answer is shown.
  uint64_t stream = 0;
  // The entry's title, for the command log.
  std::string title = {};
};
// A pane's command or file; with `sub_pane`, for that sub-pane of the nested panel that pane B shows.
struct LoadPaneCmd {
  std::string command;
  bool pane_b = false;
  bool sub_pane = false;
};
struct LoadPaneYaml {
  std::string path;
  bool pane_b = false;
  bool sub_pane = false;
};
// The children list of an entry chosen inside the panel, for pane B.
struct LoadPaneChildren {
  model::MenuItem item;
};
// A Markdown file for pane B, shown under `title`; a relative path is taken from the configuration.
struct ReadMarkdown {
  std::string path;
  std::string title;
};
// The schema answer that a form document in pane B waits for.
struct LoadFormSchema {
  std::string command;
  Json document;
};
// A command run only for what it does: nothing waits for its answer.
struct RunCommand {
  std::string command;
};
// Work that runs on a detached thread of its own once its widget is placed: the colouring of a document's code
// blocks.
struct StartWorker {
  std::string what;
  std::function<void()> work;
};
// A watchdog's supervision starts once its widget is placed; nothing when it has begun already.
struct Supervise {
  std::shared_ptr<Supervision> supervision;
};
// The user's stop and restart of one command of a supervision.
struct StopCommand {
  std::shared_ptr<Supervision> supervision;
  size_t command = 0;
};
struct RestartCommand {
  std::shared_ptr<Supervision> supervision;
  size_t command = 0;
};
struct SubmitForm {
  std::string cmdline;
  bool to_submit = true;
  // The line as texts show it: placeholders unexpanded, passwords masked.
  std::string shown;
};
struct ClearPane {
  bool pane_b = false;
};
struct LoadOptions {
  std::string field;
  std::string command;
  std::optional<std::string> unwrap;
  bool refresh = false;
};
// Text a key asked to put on the system clipboard; the driver that owns the terminal sends it.
struct CopyText {
  std::string text;
};
struct ShowToast {
  std::string text;
  uint64_t seconds = 0;
  ToastLevel level = ToastLevel::Info;
};
// A snapshot of the command log for its view, taken again while the view shows and the log changes.
struct ShowCommandLog {};
// A look at the configuration file, which is read again once it changed; `known` is the stamp of what the state
// holds.
struct LookAtConfig {
  std::string path;
  std::optional<platform::FileStamp> known;
};
// A look at a document on screen, which is read again once it changed.
struct LookAtDocument {
  ShownDocument document;
};
}  // namespace effects

using Effect = std::variant<effects::LoadForMenu, effects::LoadForValue, effects::RunStreaming, effects::LoadPaneCmd,
                            effects::LoadPaneYaml, effects::SubmitForm, effects::ClearPane, effects::LoadOptions,
                            effects::ShowToast, effects::LoadPaneChildren, effects::ReadMarkdown,
                            effects::LoadFormSchema, effects::RunCommand, effects::StartWorker, effects::Supervise,
                            effects::StopCommand, effects::RestartCommand, effects::CopyText, effects::LookAtConfig,
                            effects::LookAtDocument,
                            effects::ShowCommandLog>;
using Effects = std::vector<Effect>;

}  // namespace dyx::state
