#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/menu_item.hpp"
#include "platform/command_log.hpp"
#include "platform/file_stamp.hpp"
#include "platform/json.hpp"
#include "platform/line_text.hpp"
#include "platform/result.hpp"
#include "state/effect.hpp"
#include "state/load_msg.hpp"
#include "state/shown_documents.hpp"

namespace dyx::state {

namespace msgs {
struct ActivateMenuItem {
  model::MenuItem item;
};
struct ActivateChild {
  Json value;
  std::string key;
};
struct RefreshMenuItem {
  model::MenuItem item;
};
struct RefreshChild {
  Json value;
  std::string key;
};
struct MenuChildrenLoaded {
  LoadResult result;
  std::string key;
  uint64_t requested_at = 0;
};
struct ValueChildrenLoaded {
  LoadResult result;
  std::string key;
  uint64_t requested_at = 0;
};
// Pane answers carry the pane_serial of their request: an answer for panes replaced since is dropped. `file`
// names the document read, empty for a command's answer.
struct PaneCmdLoaded {
  bool pane_b = false;
  LoadResult result;
  uint64_t pane_serial = 0;
  std::string file;
};
// For a sub-pane of the nested panel that pane B shows.
struct SubPaneLoaded {
  bool pane_b = false;
  LoadResult result;
  uint64_t pane_serial = 0;
  std::string file;
};
struct PaneChildrenLoaded {
  LoadResult result;
  uint64_t pane_serial = 0;
};
// The file's text, or the error naming the path that could not be read.
struct MarkdownLoaded {
  std::string title;
  LoadResult result;
  uint64_t pane_serial = 0;
  // As configured.
  std::string file;
};
struct FormSchemaLoaded {
  Json document;
  LoadResult result;
  uint64_t pane_serial = 0;
};
struct SubmitFinished {
  bool pane_b = true;
  LoadResult result;
};
struct OptionsLoaded {
  LoadResult result;
  std::string key;
};
struct Progress {
  std::optional<std::string> message;
  std::optional<double> percent;
};
struct ProgressDone {
  std::optional<std::string> answer;
  std::optional<std::string> error;
};
// Enter on the error row under a node: its whole error in the output view.
struct OpenNodeError {
  std::string key;
};
// A turn of the program's clock, at the time the driver read.
struct Tick {
  std::chrono::steady_clock::time_point now;
};
// Once, when the loop starts: the top-level entries that load their children by themselves.
struct StartAutoloads {};
// What the effect runner is about to start, for the status line and the form.
struct SubmitStarted {};
struct SubmitEnded {};
struct OptionsRequested {
  std::string field;
};
// A snapshot of the command log, newest first, with one row of text per record; `changes` is the log's count
// of changes when it was taken.
struct CommandLogTaken {
  platform::CommandRecords records;
  platform::LineText rows;
  uint64_t changes = 0;
};
// The configuration file read again after it changed on disk, as it was at `stamp`, with the lines of the logo it
// names when it could be used.
struct ConfigReread {
  Result<model::AppConfig> config;
  std::optional<platform::FileStamp> stamp;
  std::optional<std::vector<std::string>> logo_lines;
};
// A document on screen read again after it changed on disk: a pane document's value, a Markdown text, the logo's
// lines as a list; or why it could not be used.
struct DocumentReread {
  ShownDocument document;
  LoadResult result;
};
}  // namespace msgs

using AppMsg = std::variant<msgs::ActivateMenuItem, msgs::ActivateChild, msgs::RefreshMenuItem, msgs::RefreshChild,
                            msgs::MenuChildrenLoaded, msgs::ValueChildrenLoaded, msgs::PaneCmdLoaded,
                            msgs::SubPaneLoaded, msgs::SubmitFinished, msgs::OptionsLoaded, msgs::Progress,
                            msgs::ProgressDone, msgs::PaneChildrenLoaded, msgs::MarkdownLoaded,
                            msgs::FormSchemaLoaded, msgs::Tick, msgs::StartAutoloads, msgs::SubmitStarted,
                            msgs::SubmitEnded, msgs::OptionsRequested, msgs::OpenNodeError, msgs::ConfigReread,
                            msgs::DocumentReread,
                            msgs::CommandLogTaken,
                            // Effects that change only what is shown come back to update as they are.
                            effects::ShowToast, effects::ClearPane>;

}  // namespace dyx::state
