#include "ui/key_hints.hpp"

namespace dyx::ui {

std::string key_hint(const state::AppState& app) {
  if (app.view == state::View::Json) return "↑/↓ scroll • PgUp/PgDn • Home/End • w wrap • esc back • q quit";
  return "↑/↓ select • Enter open • r refresh • esc back • q quit";
}

}  // namespace dyx::ui
