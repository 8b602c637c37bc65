#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/result.hpp"
#include "tui/cell.hpp"
#include "tui/rect.hpp"

namespace dyx::tui {

// A cell that differs from what the surface shows, at absolute coordinates. Trailing halves of wide
// graphemes are included: a surface that draws them with their first half skips them.
struct CellUpdate {
  uint16_t x = 0;
  uint16_t y = 0;
  const Cell* cell = nullptr;
};

// A drawing surface: the real terminal or memory.
class Backend {
 public:
  virtual ~Backend() = default;
  // The surface as a rectangle at (0, 0).
  virtual Result<Rect> size() const = 0;
  virtual Status<> draw(std::span<const CellUpdate> updates) = 0;
  virtual Status<> hide_cursor() = 0;
  virtual Status<> show_cursor() = 0;
  // Blanks the whole surface.
  virtual Status<> clear() = 0;
  // Puts the text on the system clipboard, with the next flush.
  virtual Status<> set_clipboard(std::string_view text) = 0;
  // Sends what was drawn.
  virtual Status<> flush() = 0;
  // Whether colours show; without them, drawing marks what colour alone would tell apart.
  virtual bool colors() const { return true; }
};

}  // namespace dyx::tui
