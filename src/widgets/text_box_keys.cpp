#include "widgets/text_box_keys.hpp"

namespace dyx::widgets {
namespace {

using state::Show;
using state::TextView;
using tui::KeyMatch;
using tui::ScrollState;
using Kind = tui::KeyCode::Kind;

template <auto Move>
constexpr auto scroll = state::apply<&TextView::scroll, Move>;

void flip_wrap(TextView& view, state::KeyResult&) { view.wrap = !view.wrap; }

constexpr state::Binding<TextView> kKeys[] = {
    {KeyMatch::key(Kind::Up), scroll<&ScrollState::scroll_up>, {"↑", "scroll"}},
    {KeyMatch::key(Kind::Down), scroll<&ScrollState::scroll_down>, {"↓", "scroll"}},
    {KeyMatch::key(Kind::PageUp), scroll<&ScrollState::scroll_page_up>, {"PgUp", "page", Show::KeysOnly}},
    {KeyMatch::key(Kind::PageDown), scroll<&ScrollState::scroll_page_down>, {"PgDn", "page", Show::KeysOnly}},
    {KeyMatch::key(Kind::Home), scroll<&ScrollState::scroll_home>, {"Home", "top/bottom", Show::KeysOnly}},
    {KeyMatch::key(Kind::End), scroll<&ScrollState::scroll_end>, {"End", "top/bottom", Show::KeysOnly}},
    {KeyMatch::ch(U'w'), flip_wrap, {"w", "wrap"}},
    {KeyMatch::ch(U'W'), flip_wrap, {"W", "wrap", Show::Hidden}},
};

}  // namespace

state::KeyTable<TextView> text_box_keys() { return kKeys; }

state::KeyResult TextBoxWidget::on_key(const tui::KeyEvent& key) {
  return state::press_key(text_box_keys(), view_, key);
}

state::WidgetKeys TextBoxWidget::keys() const {
  return {state::KeyContext::TextView, state::describe_keys(text_box_keys(), view_)};
}

}  // namespace dyx::widgets
