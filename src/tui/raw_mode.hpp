#pragma once
// Raw keyboard mode, the full-screen switch, and putting the terminal back on every way out.
#include <string_view>
#include <unistd.h>

#include "platform/result.hpp"

namespace dyx::tui {

// Without automatic wrapping while the screen is ours: a cluster drawn wider than we count at the end of a row
// can then never push text onto the next one.
inline constexpr std::string_view kScreenEnter = "\x1b[?1049h\x1b[?7l";
inline constexpr std::string_view kScreenLeave = "\x1b[?7h\x1b[?1049l";
// Normal, button-event and any-event tracking, then decimal and SGR coordinates.
inline constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1015h\x1b[?1006h";
inline constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1015l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
// Pasted text arrives between markers, as one event, instead of as keys.
inline constexpr std::string_view kPasteOn = "\x1b[?2004h";
inline constexpr std::string_view kPasteOff = "\x1b[?2004l";
inline constexpr std::string_view kShowCursor = "\x1b[?25h";

// Keys arrive byte by byte, unechoed; Ctrl+C, Ctrl+Z, Ctrl+S and Ctrl+Q arrive as keys; Enter arrives as CR.
// Output processing stays on. The original settings are remembered; enabling twice keeps the first ones.
Status<> enable_raw_mode(int fd = STDIN_FILENO);
// Puts the remembered settings back; does nothing when raw mode is off.
Status<> disable_raw_mode();

// Writes the screen-enter then (with `mouse`) the mouse-on sequence, then turns bracketed paste on, and remembers
// that the screen was entered.
Status<> enter_screen(int fd = STDOUT_FILENO, bool mouse = true);
// Writes the screen-leave then the mouse-off sequence if mouse reporting is on, then turns bracketed paste off;
// does nothing when the screen was not entered.
Status<> leave_screen();

// Async-signal-safe: leaves the screen (mouse off, paste off, cursor shown) and raw mode, each only if entered.
void restore_terminal_now();

// Async-signal-safe, for a stop: restore_terminal_now, remembering what was on for resume_terminal_now.
void suspend_terminal_now();
// Async-signal-safe: raw mode and the screen again, whichever suspend_terminal_now turned off. Does nothing
// while the process is in the background, where taking the terminal would stop it again.
void resume_terminal_now();

}  // namespace dyx::tui
