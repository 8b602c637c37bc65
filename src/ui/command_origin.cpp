/*
 * Builds the label under which the commands an effect runs are recorded. A visitor over the effect
 * variant names who asked, quoting the item, entry or field title where the effect carries one,
 * and returns an empty label for effects that run no command. command_trace pairs that label with
 * the runtime's command log, or gives nothing when there is no log.
 */
#include "ui/command_origin.hpp"

#include <string>

#include "model/child_list.hpp"

namespace dyx::ui {
namespace {

namespace fx = state::effects;

std::string quoted_title(const std::string& title) { return "\"" + title + "\""; }

// For example, pane_b true with sub_pane true gives "sub-pane B", and both false give "pane A".
std::string pane_name(bool pane_b, bool sub_pane) {
  return std::string(sub_pane ? "sub-pane " : "pane ") + (pane_b ? "B" : "A");
}

// Has one overload per effect kind, so std::visit will not compile for an effect variant holding a
// kind that has no label here.
struct Origin {
  std::string operator()(const fx::LoadForMenu& e) const { return "children of " + quoted_title(e.item.title); }
  std::string operator()(const fx::LoadForValue& e) const {
    return "children of " + quoted_title(model::node_title(e.value));
  }
  std::string operator()(const fx::RunStreaming& e) const { return "entry " + quoted_title(e.title); }
  std::string operator()(const fx::LoadPaneCmd& e) const { return pane_name(e.pane_b, e.sub_pane); }
  std::string operator()(const fx::LoadPaneChildren& e) const {
    return "children of " + quoted_title(e.item.title) + " in pane B";
  }
  std::string operator()(const fx::LoadFormSchema&) const { return "form schema"; }
  std::string operator()(const fx::RunCommand&) const { return "pane command"; }
  // A SubmitForm with to_submit set reads "submit"; any other SubmitForm reads "form command".
  std::string operator()(const fx::SubmitForm& e) const { return e.to_submit ? "submit" : "form command"; }
  std::string operator()(const fx::LoadOptions& e) const { return "choices of " + quoted_title(e.field); }
  std::string operator()(const fx::Supervise&) const { return "watchdog"; }
  std::string operator()(const fx::RestartCommand&) const { return "watchdog restart"; }
  // Effects that run no command.
  std::string operator()(const fx::LoadPaneYaml&) const { return {}; }
  std::string operator()(const fx::ReadMarkdown&) const { return {}; }
  std::string operator()(const fx::ClearPane&) const { return {}; }
  std::string operator()(const fx::ShowToast&) const { return {}; }
  std::string operator()(const fx::StartWorker&) const { return {}; }
  std::string operator()(const fx::StopCommand&) const { return {}; }
  std::string operator()(const fx::CopyText&) const { return {}; }
  std::string operator()(const fx::LookAtConfig&) const { return {}; }
  std::string operator()(const fx::LookAtDocument&) const { return {}; }
  std::string operator()(const fx::ShowCommandLog&) const { return {}; }
};

}  // namespace

// The log is tested first, so no label is built when there is nothing to record it in.
std::optional<platform::CommandTrace> command_trace(const Runtime& runtime, const state::Effect& effect) {
  if (!runtime.commands) return std::nullopt;
  return platform::CommandTrace{runtime.commands, std::visit(Origin{}, effect)};
}

}  // namespace dyx::ui
