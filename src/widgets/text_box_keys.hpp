#pragma once
#include <cstddef>
#include <cstdint>

#include "tui/key.hpp"

namespace dyx::widgets {

// The keys of a scrollable text box: a row, a page, both ends (End shows the last of `row_count` rows);
// "w" or "W" switches the wrap mode. Other keys change nothing.
void apply_text_box_key(tui::KeyCode key, size_t& scroll, bool& wrap, size_t row_count, uint16_t viewport_height);

}  // namespace dyx::widgets
