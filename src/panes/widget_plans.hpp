#pragma once
// The pane widgets that entries, widget specs and documents share, as plans: each widget comes with the effects
// that fill it or bring it to life once it is placed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/panel_settings.hpp"
#include "panes/plan.hpp"
#include "state/supervision.hpp"
#include "state/text_view.hpp"

namespace dyx::panes {

// "Loading…" under `title` while the load that fills the pane runs.
Plan loading_plan(std::string title, state::Effect load);
// The same placeholder for a load that another plan starts.
Plan placeholder_plan(std::string title);

// An answer's text in a viewer titled `title`.
Plan viewer_plan(std::string title, std::string text);

// "Loading…" under `title` until the file is read; for pane A the file is not read.
Plan markdown_file_plan(std::string title, std::string path, bool pane_b);
// The document at once, its code coloured by a worker (not for pane A); at the place `shown` had, when given.
Plan markdown_text_plan(std::string title, std::string_view text, bool pane_b,
                        const state::TextView* shown = nullptr);
// The path of the document that could not be read, under `title`.
Plan unreadable_markdown_plan(std::string title, const std::string& path);

// Supervision starts once the widget is placed, and for pane A all the same. While a supervision of the same
// commands with the same settings runs, the widget shows that one instead and nothing starts: the commands run
// once however often their watchdog is opened.
Plan watchdog_plan(std::vector<std::string> commands, state::WatchdogConfig config,
                   state::Supervisions& supervisions);

// Where a sub-pane of a nested panel takes its text from: the command's answer, else the file's value (a
// relative path is taken from the configuration). Either one's failure is shown as the sub-pane's error.
struct SubPaneSource {
  std::optional<std::string> cmd;
  std::optional<std::string> yaml;
};

// A nested panel whose sub-panes show "Loading…" until their loads answer; a sub-pane without a source stays
// empty. For pane A nothing is built, and the commands run only for what they do.
Plan nested_panel_plan(model::PanelLayout layout, model::PanelRatio ratio, SubPaneSource a, SubPaneSource b,
                       bool pane_b);

}  // namespace dyx::panes
