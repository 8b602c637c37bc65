#include "widgets/text_box_keys.hpp"

#include "platform/saturating.hpp"

namespace dyx::widgets {

void apply_text_box_key(tui::KeyCode key, size_t& scroll, bool& wrap, size_t row_count, uint16_t viewport_height) {
  using Kind = tui::KeyCode::Kind;
  switch (key.kind) {
    case Kind::Up: scroll = sat::sub<size_t>(scroll, 1); break;
    case Kind::Down: scroll = sat::add<size_t>(scroll, 1); break;
    case Kind::Home: scroll = 0; break;
    case Kind::End: scroll = sat::sub<size_t>(row_count, viewport_height); break;
    case Kind::PageUp: scroll = sat::sub<size_t>(scroll, viewport_height); break;
    case Kind::PageDown: scroll = sat::add<size_t>(scroll, viewport_height); break;
    case Kind::Char:
      if (key.ch == U'w' || key.ch == U'W') wrap = !wrap;
      break;
    default: break;
  }
}

}  // namespace dyx::widgets
