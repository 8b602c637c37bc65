/*
 * Chooses which key rows are in force, and runs keys, describes rows and routes pastes through
 * them. layers_of stacks up to three layers by what is open: the help alone, or else a text box or
 * pane widget first, then a program table, then kEverywhere. rows_of describes a layer's rows that
 * are on, and press_in runs a key in it; both read text box and widget layers from the state at
 * each call. press_key runs the first layer with a matching row, and current_keys keeps each row
 * whose example key no earlier kept row takes.
 */
#include "ui/key_table.hpp"

#include <array>
#include <span>

#include "state/paste_notice.hpp"
#include "ui/command_log_keys.hpp"
#include "ui/key_actions.hpp"
#include "widgets/text_box_keys.hpp"

namespace dyx::ui {
namespace {

using state::AppState;
using state::KeyContext;
using state::KeyHelp;
using state::Show;
using tui::KeyMatch;
using Kind = tui::KeyCode::Kind;
using Row = state::Binding<AppState>;
using Table = state::KeyTable<AppState>;

// Row order decides: while the filter is typed, the Enter keep-filter row comes before Enter open,
// and the any() row comes before PgUp, PgDn, Enter, r, / and L, so typed keys reach the filter.
// Once typing ends, those conditional rows are off and the later rows take the keys.
constexpr Row kNavigation[] = {
    {KeyMatch::key(Kind::Enter), keys::keep_filter, {"Enter", "keep the filter"}, keys::typing_filter},
    {KeyMatch::key(Kind::Esc), keys::clear_filter, {"esc", "clear the filter"}, keys::filtered},
    // The arrows move the selection while the filter is typed too.
    {KeyMatch::key(Kind::Up), keys::select_up, {"↑", "select"}},
    {KeyMatch::key(Kind::Down), keys::select_down, {"↓", "select"}},
    {KeyMatch::key(Kind::Backspace), keys::erase_filter, {"Backspace", "delete", Show::Help}, keys::typing_filter},
    {KeyMatch::any(), keys::type_filter, {"", "type the filter", Show::Hidden}, keys::typing_filter},
    {KeyMatch::key(Kind::PageUp), keys::page_up, {"PgUp", "page", Show::Help}},
    {KeyMatch::key(Kind::PageDown), keys::page_down, {"PgDn", "page", Show::Help}},
    {KeyMatch::key(Kind::Enter), keys::open_row, {"Enter", "open"}},
    {KeyMatch::ch(U'r'), keys::refresh_row, {"r", "refresh"}},
    {KeyMatch::plain(U'/'), keys::open_filter, {"/", "filter", Show::Spare}, keys::menu_shown},
    {KeyMatch::plain(U'L'), keys::open_command_log, {"L", "command log", Show::Spare}},
};
// Stacked after kNavigation, so while the filter is typed, the any() row there takes Tab first.
constexpr Row kBesidePanel[] = {
    {KeyMatch::key(Kind::Tab), keys::focus_pane, {"Tab", "to the pane"}},
};
// Sits below the output text box's own rows, which take a key first when they match it.
constexpr Row kOutput[] = {
    {KeyMatch::key(Kind::Enter), keys::open_row, {"Enter", "run the entry again", Show::Help}},
    {KeyMatch::ch(U'r'), keys::refresh_row, {"r", "refresh the entry", Show::Help}},
    {KeyMatch::plain(U'y'), keys::copy_output, {"y", "copy", Show::Spare}},
    {KeyMatch::plain(U'L'), keys::open_command_log, {"L", "command log", Show::Spare}},
};
// When can_leave_pane is false and the widget above does not take Tab, no later layer has a Tab
// row, so the key goes unused.
constexpr Row kPane[] = {
    {KeyMatch::key(Kind::Tab), keys::leave_pane, {"Tab", "to the menu"}, keys::can_leave_pane},
    {KeyMatch::ch(U'r'), keys::refresh_row, {"r", "refresh the menu entry", Show::Help}},
    {KeyMatch::plain(U'y'), keys::copy_pane, {"y", "copy", Show::Spare}, keys::pane_copies},
};
constexpr Row kEverywhere[] = {
    {KeyMatch::key(Kind::Esc), keys::back, {"esc", "back"}},
    {KeyMatch::ch(U'q'), keys::quit, {"q", "quit"}},
    {KeyMatch::ch(U'?'), keys::open_help, {"?", "help", Show::Spare}},
};
// Stacked above kEverywhere: esc keeps the changes instead of going back, while q and ? still
// reach quit and help.
constexpr Row kDiscardQuestion[] = {
    {KeyMatch::ch(U'y'), keys::discard_changes, {"y", "discard"}},
    {KeyMatch::ch(U'n'), keys::keep_changes, {"n", "keep"}},
    {KeyMatch::key(Kind::Esc), keys::keep_changes, {"esc", "keep"}},
};
// The last any() row closes the help on any key the scroll rows leave, the arrows too when the
// help cannot scroll.
constexpr Row kHelp[] = {
    {KeyMatch::key(Kind::Up), keys::help_up, {"↑", "scroll"}, keys::help_scrolls},
    {KeyMatch::key(Kind::Down), keys::help_down, {"↓", "scroll"}, keys::help_scrolls},
    {KeyMatch::key(Kind::PageUp), keys::help_page_up, {"PgUp", "page", Show::Help}, keys::help_scrolls},
    {KeyMatch::key(Kind::PageDown), keys::help_page_down, {"PgDn", "page", Show::Help}, keys::help_scrolls},
    {KeyMatch::any(), keys::close_help, {"any key", "closes the help"}},
};

// Where a layer's rows come from: a table of the program's, the output view's text box, or the pane widget.
struct Layer {
  enum class Source : uint8_t { Program, OutputText, CommandDetailsText, PaneWidget };
  Source source;
  Table table = {};
};

struct Layers {
  KeyContext context;
  // Three slots hold the deepest stack; count says how many are used, and in_order spans just
  // those.
  std::array<Layer, 3> layers;
  size_t count = 0;

  std::span<const Layer> in_order() const { return {layers.data(), count}; }
};

Layers layers_of(const AppState& app, bool under_help) {
  using Source = Layer::Source;
  const Layer everywhere{Source::Program, kEverywhere};
  // With under_help, the help is passed over, so the overlay can name and list the context beneath
  // it.
  if (app.help_open && !under_help) return {KeyContext::Help, {Layer{Source::Program, kHelp}}, 1};
  // Until it is answered, the question takes the keys, but for quit and help.
  if (app.held_choice) {
    return {KeyContext::DiscardQuestion, {Layer{Source::Program, kDiscardQuestion}, everywhere}, 2};
  }
  if (app.view == state::View::CommandLog && app.command_log) {
    if (!app.command_log->details) {
      return {KeyContext::CommandLog, {Layer{Source::Program, command_log_keys()}, everywhere}, 2};
    }
    return {KeyContext::CommandDetails,
            {Layer{Source::CommandDetailsText}, Layer{Source::Program, command_details_keys()}, everywhere}, 3};
  }
  if (app.view == state::View::Json) {
    return {KeyContext::Output, {Layer{Source::OutputText}, Layer{Source::Program, kOutput}, everywhere}, 3};
  }
  // Every other view, the welcome view included, gets the navigation rows under the Menu context.
  if (app.view != state::View::Panel) return {KeyContext::Menu, {Layer{Source::Program, kNavigation}, everywhere}, 2};
  if (!app.pane_focus) {
    return {KeyContext::PanelList,
            {Layer{Source::Program, kNavigation}, Layer{Source::Program, kBesidePanel}, everywhere}, 3};
  }
  const state::Widget* widget = app.pane_widget();
  if (widget == nullptr) return {KeyContext::Pane, {Layer{Source::Program, kPane}, everywhere}, 2};
  // A widget names its own context; without a widget, the pane table runs under Pane.
  return {widget->keys().context, {Layer{Source::PaneWidget}, Layer{Source::Program, kPane}, everywhere}, 3};
}

// The output view's box: its view, and the answer its search runs over.
widgets::TextBox output_box(state::TextView& view, const AppState& app) {
  // The lambda reads app on each call, so the search always sees the current output text, or a
  // static empty one when there is none.
  return {view, [&app]() -> const platform::LineText& {
            static const platform::LineText kNothing;
            return app.output_text ? *app.output_text : kNothing;
          },
          false};
}

std::vector<KeyHelp> rows_of(const Layer& layer, const AppState& app) {
  switch (layer.source) {
    case Layer::Source::OutputText: {
      // Describing reads the rows' conditions only, which a copy of the view answers alike.
      state::TextView view = app.output;
      return state::describe_keys(widgets::text_box_keys(), output_box(view, app));
    }
    case Layer::Source::CommandDetailsText: {
      state::TextView view = app.command_log->details->view;
      return state::describe_keys(widgets::text_box_keys(), command_details_box(view, app));
    }
    // layers_of adds this layer only when pane_widget() gave a widget.
    case Layer::Source::PaneWidget: return app.pane_widget()->keys().keys;
    case Layer::Source::Program: break;
  }
  return state::describe_keys(layer.table, app);
}

bool takes(const std::vector<KeyHelp>& rows, const tui::KeyEvent& key) {
  for (const KeyHelp& row : rows) {
    if (row.key.matches(key)) return true;
  }
  return false;
}

state::KeyResult press_in(const Layer& layer, AppState& app, const tui::KeyEvent& key) {
  switch (layer.source) {
    case Layer::Source::OutputText: {
      // Unlike rows_of, a press works on the real view, so its scroll and search change in app.
      widgets::TextBox box = output_box(app.output, app);
      return state::press_key(widgets::text_box_keys(), box, key);
    }
    case Layer::Source::CommandDetailsText: {
      widgets::TextBox box = command_details_box(app.command_log->details->view, app);
      return state::press_key(widgets::text_box_keys(), box, key);
    }
    case Layer::Source::PaneWidget: return app.pane_widget()->on_key(key);
    case Layer::Source::Program: break;
  }
  return state::press_key(layer.table, app, key);
}

}  // namespace

CurrentKeys current_keys(const AppState& app, bool under_help) {
  const Layers found = layers_of(app, under_help);
  CurrentKeys current{found.context, {}};
  for (const Layer& layer : found.in_order()) {
    for (const KeyHelp& row : rows_of(layer, app)) {
      // Each row is checked by its example key. With the menu filter being typed, "Enter keep the
      // filter" is kept, and "Enter open" is then dropped because Enter is already taken.
      if (!takes(current.keys, row.key.example())) current.keys.push_back(row);
    }
  }
  return current;
}

state::KeyResult press_key(AppState& app, const tui::KeyEvent& key) {
  // Kept: the layers' span points into it.
  const Layers found = layers_of(app, false);
  for (const Layer& layer : found.in_order()) {
    // A layer runs the key only if one of its rows, as described now, matches; otherwise the next
    // layer is tried.
    if (takes(rows_of(layer, app), key)) return press_in(layer, app, key);
  }
  return state::unused_key(key);
}

state::KeyResult paste_text(AppState& app, std::string_view text) {
  // Chosen by context, not by rows: the help drops the paste, and the text views take it only
  // while their search prompt is open.
  switch (layers_of(app, false).context) {
    case KeyContext::Help: return {};
    case KeyContext::Output:
      if (!app.output.search.prompting()) return {};
      return state::pasted_line(app.output.search.paste(text));
    case KeyContext::CommandLog:
    case KeyContext::CommandDetails: {
      state::CommandLogView& log = *app.command_log;
      tui::ViewSearch& search = log.details ? log.details->view.search : log.list.search;
      if (!search.prompting()) return {};
      return state::pasted_line(search.paste(text));
    }
    case KeyContext::Menu:
    case KeyContext::PanelList: return keys::paste_filter(app, text);
    default: break;
  }
  // Every remaining context hands the paste to the pane widget when there is one, and drops it
  // otherwise.
  state::Widget* widget = app.pane_widget();
  return widget ? widget->paste(text) : state::KeyResult{};
}

}  // namespace dyx::ui
