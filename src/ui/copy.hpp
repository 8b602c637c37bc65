#pragma once
// "Copy": what a view shows, as a whole, to the system clipboard. The request goes through the terminal (OSC 52),
// so it works over SSH and inside tmux with set-clipboard on.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "state/app_state.hpp"
#include "tui/terminal.hpp"

namespace dyx::ui {

// tmux drops an OSC 52 sequence longer than 1 MiB, and the text travels in it base64-encoded (4 bytes for every 3),
// after "ESC ] 5 2 ; c ;" and before BEL.
inline constexpr size_t kClipboardSequenceMax = size_t(1) << 20;
inline constexpr size_t kCopyMaxBytes = (kClipboardSequenceMax - 8) / 4 * 3;

// Sends the text, without its control characters and escape sequences (a paste must not run or steer anything),
// and answers with the status line's message: "Sent N bytes to the terminal's clipboard" (whether the terminal
// took them cannot be known), "Too large to copy (limit 768 KiB)" beyond kCopyMaxBytes, "Nothing to copy" without
// a text or with nothing left of it, or why the write failed.
std::string copy_to_clipboard(tui::Terminal& terminal, std::optional<std::string_view> text);

// The output view's text: the answer's pretty JSON or, without one, the error shown.
std::optional<std::string_view> output_copy_text(const state::AppState& app);

}  // namespace dyx::ui
