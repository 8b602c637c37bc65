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

// Terminals and tmux drop or choke on bigger requests.
inline constexpr size_t kCopyMaxBytes = size_t(1) << 20;

// Sends the text to the clipboard and answers with the status line's message: "Copied N bytes", "Too large to
// copy" beyond kCopyMaxBytes, "Nothing to copy" without a text or with an empty one, or why the write failed.
std::string copy_to_clipboard(tui::Terminal& terminal, std::optional<std::string_view> text);

// The output view's text: the answer's pretty JSON or, without one, the error shown.
std::optional<std::string_view> output_copy_text(const state::AppState& app);

}  // namespace dyx::ui
