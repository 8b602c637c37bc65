/*
 * Routes input into the state: a key or a paste becomes a KeyResult through the key table, its
 * effects are run first and its message then goes through update, and the outcome tells the caller
 * whether to quit.
 */
#include "ui/key_dispatch.hpp"

#include <utility>

#include "state/paste_notice.hpp"
#include "ui/effect_runner.hpp"
#include "ui/key_table.hpp"

namespace dyx::ui {

KeyOutcome dispatch_key(state::AppState& app, Runtime& runtime, const tui::KeyEvent& key) {
  return run_key_result(app, runtime, press_key(app, key));
}

void dispatch_paste(state::AppState& app, Runtime& runtime, const tui::PasteEvent& paste) {
  // A paste marked too_large never reaches paste_text; only the error toast is run as an effect.
  if (paste.too_large) {
    run_effects(app, runtime,
                {state::effects::ShowToast{std::string(state::kPasteTooLargeText), 3, state::ToastLevel::Error}});
    return;
  }
  (void)run_key_result(app, runtime, paste_text(app, paste.text));
}

KeyOutcome run_key_result(state::AppState& app, Runtime& runtime, state::KeyResult result) {
  run_effects(app, runtime, std::move(result.effects));
  if (result.message) run_update(app, runtime, std::move(*result.message));
  return result.quit ? KeyOutcome::Quit : KeyOutcome::Continue;
}

}  // namespace dyx::ui
