#pragma once
#include <cstdint>
#include <string_view>

namespace dyx::state {

// Every set of keys the program answers to at one time: the views, each pane widget, each kind of form field
// while it is edited, a confirmation, the help. The key table of each lives next to what its keys act on.
enum class KeyContext : uint8_t {
  Menu,
  PanelList,
  Output,
  CommandLog,
  CommandDetails,
  Pane,
  Help,
  TextView,
  Watchdog,
  Loading,
  PaneMenu,
  NestedPanel,
  FormField,
  FormChoice,
  FormTextArea,
  FormButton,
  FormConfirm,
  DiscardQuestion,
  EditText,
  EditNumber,
  EditList,
  EditTextArea,
  EditChoice,
  EditChoices,
  EditToggle,
  EditNowhere,
};
inline constexpr size_t kKeyContextCount = size_t(KeyContext::EditNowhere) + 1;

// The help's title for the context.
constexpr std::string_view key_context_title(KeyContext context) {
  switch (context) {
    case KeyContext::Menu: return "menu";
    case KeyContext::PanelList: return "menu beside a panel";
    case KeyContext::Output: return "output";
    case KeyContext::CommandLog: return "command log";
    case KeyContext::CommandDetails: return "command details";
    case KeyContext::Pane: return "pane";
    case KeyContext::Help: return "help";
    case KeyContext::TextView: return "text";
    case KeyContext::Watchdog: return "watchdog";
    case KeyContext::Loading: return "pane loading";
    case KeyContext::PaneMenu: return "menu in a pane";
    case KeyContext::NestedPanel: return "two panes";
    case KeyContext::FormField: return "form field";
    case KeyContext::FormChoice: return "form choice";
    case KeyContext::FormTextArea: return "form multi-line field";
    case KeyContext::FormButton: return "form button";
    case KeyContext::FormConfirm: return "form question";
    case KeyContext::DiscardQuestion: return "discard the changes?";
    case KeyContext::EditText: return "editing text";
    case KeyContext::EditNumber: return "editing a number";
    case KeyContext::EditList: return "editing a list";
    case KeyContext::EditTextArea: return "editing lines";
    case KeyContext::EditChoice: return "choosing one";
    case KeyContext::EditChoices: return "choosing several";
    case KeyContext::EditToggle: return "editing a check box";
    case KeyContext::EditNowhere: return "editing";
  }
  return "keys";
}

}  // namespace dyx::state
