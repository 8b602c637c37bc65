#include "ui/interactive_driver.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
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
#include "ui/frame_pacer.hpp"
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
  const auto level = said.starts_with("Sent ") ? state::ToastLevel::Success : state::ToastLevel::Error;
  run_effects(app, runtime, {state::effects::ShowToast{std::move(said), 3, level}});
}

// What the program needs to answer one terminal event.
struct EventSinks {
  state::AppState& app;
  Runtime& runtime;
  tui::Terminal& terminal;
  tui::MouseGestures& gestures;
  const tui::Rect& screen;
};

KeyOutcome handle_event(EventSinks sinks, const tui::Event& event) {
  if (const auto* key = std::get_if<tui::KeyEvent>(&event)) {
    if (dispatch_key(sinks.app, sinks.runtime, *key) == KeyOutcome::Quit) {
      sinks.runtime.note("quitting: the key " + tui::describe(*key));
      return KeyOutcome::Quit;
    }
    send_clipboard(sinks.app, sinks.runtime, sinks.terminal);
  } else if (const auto* mouse = std::get_if<tui::MouseEvent>(&event)) {
    if (auto gesture = sinks.gestures.feed(*mouse, tui::MouseGestures::Clock::now())) {
      apply_gesture(sinks.app, sinks.runtime, screen_layout(sinks.screen, sinks.app), *gesture);
    }
  } else if (const auto* paste = std::get_if<tui::PasteEvent>(&event)) {
    dispatch_paste(sinks.app, sinks.runtime, *paste);
  }
  return KeyOutcome::Continue;
}

// Every event already waiting, so that fast typing or a burst costs one frame; a burst longer than a tick
// still lets the screen move. Quit keys act at once, whatever follows them.
Result<KeyOutcome> handle_burst(EventSinks sinks, tui::TerminalInput& input) {
  const auto until = TickClock::Clock::now() + kTickPeriod;
  do {
    auto event = input.read();
    if (!event) return fail(std::move(event.error()));
    if (handle_event(sinks, *event) == KeyOutcome::Quit) return KeyOutcome::Quit;
    auto more = input.poll(std::chrono::milliseconds(0));
    if (!more) return fail(std::move(more.error()));
    if (!*more) break;
  } while (TickClock::Clock::now() < until);
  return KeyOutcome::Continue;
}

// One turn after another until the quit key; an error ends the loop at once. A turn draws (as often as the
// pacer allows), waits for the terminal, a worker's answer or the next tick, takes every event waiting, then
// delivers the answers.
Status<RunError> turn_loop(state::AppState& app, tui::Terminal& terminal, Runtime& runtime) {
  tui::TerminalInput input(STDIN_FILENO);
  TickClock clock;
  FramePacer pacer;
  tui::MouseGestures gestures;
  tui::Rect screen;
  const EventSinks sinks{app, runtime, terminal, gestures, screen};
  while (true) {
    if (tui::take_redraw_request()) terminal.forget_screen();
    const auto frame_wait = pacer.wait(FramePacer::Clock::now());
    if (frame_wait.count() == 0) {
      const auto draw = [&](tui::Frame& frame) {
        screen = frame.area();
        draw_screen(frame, app);
      };
      const tui::Rect before = screen;
      if (auto drawn = terminal.draw(draw); !drawn) return fail(error_of(drawn.error()));
      pacer.drew(FramePacer::Clock::now());
      if (screen.width != before.width || screen.height != before.height) {
        runtime.note("terminal size " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
      }
    }
    // Only once the first frame is out: it needs none of their answers, and their threads and children would
    // delay it.
    if (!app.autoloads_done) run_update(app, runtime, state::msgs::StartAutoloads{});
    // While a frame is held back, answers wait for it: they are drawn together.
    const bool frame_held = frame_wait.count() > 0;
    const int wake_fd = runtime.wake && !frame_held ? runtime.wake->fd() : -1;
    auto ready = input.poll(frame_held ? std::min(frame_wait, clock.until_next_tick()) : clock.until_next_tick(),
                            wake_fd);
    if (!ready) return fail(error_of(ready.error()));
    if (*ready) {
      auto handled = handle_burst(sinks, input);
      if (!handled) return fail(error_of(handled.error()));
      if (*handled == KeyOutcome::Quit) return Ok{};
    }
    // Before the channels are drained, so that an answer sent meanwhile wakes the next wait.
    if (runtime.wake) runtime.wake->clear();
    deliver_load_results(app, runtime, true);
    deliver_progress_events(app, runtime);
    refresh_command_log(app, runtime);
    if (clock.tick_due()) run_update(app, runtime, state::msgs::Tick{clock.last_tick()});
  }
}

}  // namespace

Status<RunError> run_interactive(state::AppState& app, std::shared_ptr<platform::DebugLog> debug) {
  const TerminalSettings settings = read_terminal_settings();
  Runtime runtime = Runtime::open(std::move(debug));
  if (auto entered = enter_terminal(settings); !entered) {
    runtime.note("quitting: no terminal: " + entered.error().message);
    return entered;
  }
  auto backend = std::make_unique<tui::AnsiBackend>(STDOUT_FILENO);
  backend->set_colors(settings.colors);
  tui::Terminal terminal(std::move(backend));
  auto looped = turn_loop(app, terminal, runtime);
  if (!looped) runtime.note("quitting on an error: " + looped.error().message);
  auto left = leave_terminal(terminal);
  if (!looped) return looped;
  return left;
}

}  // namespace dyx::ui
