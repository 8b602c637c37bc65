#pragma once
// Signals that would leave the terminal broken: in raw mode, on the alternate screen, with mouse reporting on.

namespace dyx::tui {

// Every catchable signal whose default action ends the process restores the terminal, calls `also` (which
// must be async-signal-safe), then ends the process as the signal would have. SIGTSTP restores the terminal
// and stops; when the process is continued, the terminal is taken back and a full redraw is asked for.
// Signals ignored at start-up stay ignored.
void install_terminal_restore_handlers(void (*also)() = nullptr);

// True once after the process was continued from a stop: what the screen shows is unknown.
bool take_redraw_request();

}  // namespace dyx::tui
