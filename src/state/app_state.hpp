#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/menu_item.hpp"
#include "platform/file_stamp.hpp"
#include "platform/json.hpp"
#include "platform/line_text.hpp"
#include "platform/saturating.hpp"
#include "state/app_msg.hpp"
#include "state/command_log_view.hpp"
#include "state/flat_node.hpp"
#include "state/load_msg.hpp"
#include "state/options_ttl.hpp"
#include "state/panel_state.hpp"
#include "state/shown_documents.hpp"
#include "state/supervision.hpp"
#include "state/toast_level.hpp"
#include "state/tracked.hpp"
#include "state/text_view.hpp"
#include "state/view.hpp"
#include "tui/prompt_line.hpp"
#include "tui/scroll_state.hpp"
#include "tui/text_rows.hpp"

namespace dyx::state {

// Everything the screen shows and the navigation knows. Owned and touched by the main thread only.
struct AppState {
  model::AppConfig config;
  // Why `config` is the default one: the first problem of the configuration file found.
  std::optional<std::string> config_error;
  // The configuration file in use and the stamp of what was last read of it. With `config_reload`, every tick
  // looks at the file, and a change is read again.
  std::string config_path;
  std::optional<platform::FileStamp> config_stamp;
  bool config_reload = false;
  std::vector<std::string> logo_lines;
  uint16_t banner_height = 0;

  View view = View::Menu;
  // The navigation list: its selected row and window (viewport 0 until the list was first drawn).
  tui::ScrollState menu;
  // The menu filter: only rows whose title holds it show, with the rows they hang under. The prompt is open
  // while it is typed.
  std::string menu_filter;
  std::optional<tui::PromptLine> menu_prompt;
  // The key help shows over the screen; the arrows and paging keys scroll it when it is taller than the screen,
  // any other key closes it. Drawing records its rows and window.
  bool help_open = false;
  tui::ScrollState help;
  uint64_t tick = 0;
  // The time of the last tick (of the start before the first): update reads no clock.
  std::chrono::steady_clock::time_point now;
  // How long loaded option lists stay fresh, read at start-up; none turns caching and re-fetching off.
  std::optional<std::chrono::seconds> options_ttl = kDefaultOptionsTtl;

  // Streamed commands started so far, which numbers them: only the latest one's final event is shown.
  uint64_t streams_started = 0;
  std::optional<std::string> status;
  std::optional<double> progress_percent;
  std::optional<std::string> toast_text;
  uint64_t toast_until = 0;
  ToastLevel toast_level = ToastLevel::Info;

  std::optional<platform::LineText> output_text;
  std::optional<platform::LineText> error_text;
  // Counts the changes of output_text and error_text, so that a children list can tell an answer shown before
  // its request (which it replaces) from one that came later (which it leaves alone).
  uint64_t output_serial = 0;
  // The output view's window over its displayed rows, and its wrap mode.
  TextView output;
  // The output view's wrapped rows, found again only when its texts, width or wrap mode change.
  tui::TextRowsCache output_rows;

  // The command log while its view shows.
  std::optional<CommandLogView> command_log;

  std::optional<std::string> pane_b_title;
  std::optional<PanelState> panel;
  // Renewed whenever the user replaces the panel or what pane B shows. Pane loads carry the value of their
  // request, and an answer with an older one is dropped: it was meant for panes that are gone.
  uint64_t pane_serial = 0;
  // Loads that answers asked for since the user's last pane choice: an answer may name a load that answers the
  // same again, and the chain must end.
  uint8_t pane_chain = 0;
  // The files pane B's content was read from, watched while the panel shows.
  ShownDocuments shown_documents;
  // What pane widgets started that runs on after them, by key.
  Supervisions supervisions;
  bool pane_focus = false;
  // A choice that would replace unsaved changes in pane B, held while the user is asked whether to discard them.
  std::optional<AppMsg> held_choice;
  // The user said yes: the held choice, sent again, goes through.
  bool held_choice_confirmed = false;
  bool submitting = false;
  bool autoloads_done = false;

  // Every change of these three renews their version, which tells nav_rows to flatten again.
  Tracked<std::map<std::string, model::ChildList>> children;
  Tracked<std::set<std::string>> expanded;
  // The first line of the error of a node's last children load, by node key: a row under the node shows it
  // until the node loads again or is collapsed.
  Tracked<std::map<std::string, std::string>> node_errors;
  // The same errors whole, which Enter on the row opens.
  std::map<std::string, std::string> node_error_texts;
  std::set<std::string> loading;
  // Rows of the navigation list, kept by nav::flatten_nodes between changes of the tree.
  mutable NavRows nav_rows;

  // The banner's lines, below which the rest of the screen starts.
  void set_logo(std::vector<std::string> lines) {
    logo_lines = std::move(lines);
    banner_height = sat::add<uint16_t>(sat::u16(logo_lines.size()), 1);
  }

  // The panel's content widget, when there is a panel with content.
  Widget* pane_widget() { return panel ? panel->content.get() : nullptr; }
  const Widget* pane_widget() const { return panel ? panel->content.get() : nullptr; }
};

}  // namespace dyx::state
