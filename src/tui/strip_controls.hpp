#pragma once
// Text that is safe to hand to another program as it is (a paste, a clipboard): no byte of it can steer a terminal.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace dyx::tui {

// The text without escape sequences and control characters. A CSI sequence (ESC "[" or C1 CSI up to its final
// byte) and a string sequence (OSC, DCS, SOS, PM, APC up to BEL or ST, or to the end of its line when unended) go
// whole, so no "[201~" tail is left; the other controls go alone, except line feeds and tabs. Each byte that is not
// valid UTF-8 becomes U+FFFD.
std::string strip_controls(std::string_view text);

// The same, telling each escape sequence as it is removed, whole, with how many bytes of the text are kept before it.
using RemovedSequence = std::function<void(std::string_view sequence, std::size_t at)>;
std::string strip_controls(std::string_view text, const RemovedSequence& removed);

}  // namespace dyx::tui
