#pragma once
#include <cstdint>
#include <string_view>

namespace dyx::widgets {

// The spinner glyph for a tick: one of six Braille frames, advancing one frame per tick.
std::string_view spinner_frame(uint64_t tick);

}  // namespace dyx::widgets
