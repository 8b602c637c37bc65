#include "ui/interactive_driver.hpp"

#include <unistd.h>

#include <optional>
#include <string>
#include <utility>

#include "tui/raw_mode.hpp"
#include "tui/ansi_backend.hpp"
#include "tui/terminal.hpp"
#include "tui/terminal_input.hpp"
#include "tui/terminal_restore.hpp"
#include "tui/mouse_gestures.hpp"
#include "ui/copy.hpp"
#include "ui/delivery.hpp"
#include "ui/effect_runner.hpp"
#include "ui/key_dispatch.hpp"
#include "ui/mouse_actions.hpp"
#include "ui/screen.hpp"
#include "ui/screen_layout.hpp"
#include "ui/settings.hpp"
#include "ui/tick_clock.hpp"

namespace dyx::ui {
namespace {

RunError error_of(std::string message) { return RunError{std::move(message), {}}; }

Status<RunError> enter_terminal(const TerminalSettings& settings) {
  if (auto raw = tui::enable_raw_mode(); !raw) return fail(error_of(raw.error()));
  if (auto entered = tui::enter_screen(STDOUT_FILENO, settings.mouse); !entered) {
    (void)tui::disable_raw_mode();
    return fail(error_of(entered.error()));
  }
  return Ok{};
}

Status<RunError> leave_terminal(tui::Terminal& terminal) {
  auto raw = tui::disable_raw_mode();
  auto left = tui::leave_screen();
  if (!raw) return fail(error_of(raw.error()));
  if (!left) return fail(error_of(left.error()));
  if (auto shown = terminal.show_cursor(); !shown) return fail(error_of(shown.error()));
  return Ok{};
}

// Sends what a key asked to copy through the terminal, and tells how it went.
void send_clipboard(state::AppState& app, Runtime& runtime, tui::Terminal& terminal) {
  if (!runtime.clipboard) return;
  const std::string text = std::exchange(runtime.clipboard, std::nullopt).value();
  std::string said = copy_to_clipboard(terminal, text);
  const uint8_t level = said.starts_with("Sent ") ? 1 : 2;
  run_effects(app, runtime, {state::effects::ShowToast{std::move(said), 3, level}});
}

// One turn after another until the quit key; an error ends the loop at once.
Status<RunError> turn_loop(state::AppState& app, tui::Terminal& terminal) {
  tui::TerminalInput input(STDIN_FILENO);
  TickClock clock;
  Runtime runtime = Runtime::open();
  tui::MouseGestures gestures;
  tui::Rect screen;
  while (true) {
    if (tui::take_redraw_request()) terminal.forget_screen();
    const auto draw = [&](tui::Frame& frame) {
      screen = frame.area();
      draw_screen(frame, app);
    };
    if (auto drawn = terminal.draw(draw); !drawn) {
      return fail(error_of(drawn.error()));
    }
    // Only once the first frame is out: it needs none of their answers, and their threads and children would
    // delay it.
    if (!app.autoloads_done) run_update(app, runtime, state::msgs::StartAutoloads{});
    auto ready = input.poll(clock.until_next_tick());
    if (!ready) return fail(error_of(ready.error()));
    if (*ready) {
      auto event = input.read();
      if (!event) return fail(error_of(event.error()));
      if (auto* key = std::get_if<tui::KeyEvent>(&*event)) {
        if (dispatch_key(app, runtime, *key) == KeyOutcome::Quit) return Ok{};
        send_clipboard(app, runtime, terminal);
      } else if (auto* mouse = std::get_if<tui::MouseEvent>(&*event)) {
        if (auto gesture = gestures.feed(*mouse, tui::MouseGestures::Clock::now())) {
          apply_gesture(app, runtime, screen_layout(screen, app), *gesture);
        }
      }
    }
    deliver_load_results(app, runtime, true);
    deliver_progress_events(app, runtime);
    if (clock.tick_due()) run_update(app, runtime, state::msgs::Tick{});
  }
}

}  // namespace

Status<RunError> run_interactive(state::AppState& app) {
  const TerminalSettings settings = read_terminal_settings();
  if (auto entered = enter_terminal(settings); !entered) return entered;
  auto backend = std::make_unique<tui::AnsiBackend>(STDOUT_FILENO);
  backend->set_colors(settings.colors);
  tui::Terminal terminal(std::move(backend));
  auto looped = turn_loop(app, terminal);
  auto left = leave_terminal(terminal);
  if (!looped) return looped;
  return left;
}

}  // namespace dyx::ui
