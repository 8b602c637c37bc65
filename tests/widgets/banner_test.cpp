#include "widgets/banner.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/buffer.hpp"
#include "tui/frame.hpp"

namespace dyx::widgets {
namespace {

using Rows = std::vector<std::string>;
using tui::Color;

struct Screen {
  tui::Buffer buffer;
  Screen(uint16_t width, uint16_t height) : buffer(tui::Rect{0, 0, width, height}) {}
  // Draws the banner into the top `rows` rows of the screen.
  Rows draw(const state::AppState& app, uint16_t rows) {
    buffer.reset();
    tui::Frame frame(buffer);
    draw_banner(frame, tui::Rect{0, 0, buffer.area().width, rows}, app);
    return buffer.lines();
  }
  void expect_fg(uint16_t first, uint16_t last, uint16_t y, Color fg) const {
    for (uint16_t x = first; x < last; ++x) EXPECT_EQ(buffer.at(x, y).fg, fg) << x << "," << y;
  }
};

// At tick 0 in a three-row inner area every strip column has its head at row (17 + 37 i) mod 3: ▓█▓, ▓▓█, █▓▓.
TEST(Banner, LogoCentredBetweenTwoStrips) {
  state::AppState app;
  Screen screen(20, 4);
  EXPECT_EQ(screen.draw(app, 4), (Rows{"· ▓█▓   ·     ▓█▓   ",  //
                                       "  ▓▓█ dyx-tui ▓▓█   ",  //
                                       "  █▓▓ ·       █▓▓   ",  //
                                       "────────────────────"}));
  // Logo white and bold, strip cells exactly as their glyph says (not dimmed by the dots below), dots dark grey.
  using tui::Modifier;
  struct Look {
    uint16_t x, y;
    Color fg;
    Modifier modifier;
  };
  for (const Look& l :
       {Look{6, 1, tui::colors::White, Modifier::Bold}, Look{12, 1, tui::colors::White, Modifier::Bold},
        Look{2, 0, Color::rgb(0, 255, 234), Modifier::None}, Look{3, 0, Color::rgb(255, 165, 0), Modifier::Bold},
        Look{4, 0, Color::rgb(255, 64, 129), Modifier::None}, Look{14, 0, Color::rgb(255, 64, 129), Modifier::None},
        Look{16, 0, Color::rgb(0, 255, 234), Modifier::None}, Look{8, 0, tui::colors::DarkGray, Modifier::Dim}}) {
    EXPECT_EQ(screen.buffer.at(l.x, l.y).fg, l.fg) << l.x << "," << l.y;
    EXPECT_EQ(screen.buffer.at(l.x, l.y).modifier, l.modifier) << l.x << "," << l.y;
  }

  Screen narrow(10, 4);
  EXPECT_EQ(narrow.draw(app, 4), (Rows{"·       ·▓",  //
                                       " dyx-tui ▓",  //
                                       "      ·  █",  //
                                       "──────────"}));
}

TEST(Banner, RuleIsOrangeWhileACommandRuns) {
  state::AppState app;
  Screen screen(12, 3);
  screen.draw(app, 3);
  screen.expect_fg(0, 12, 2, tui::colors::DarkGray);
  app.status = "";
  screen.draw(app, 3);
  screen.expect_fg(0, 12, 2, tui::colors::Orange);
}

TEST(Banner, OneRowShowsOnlyTheRule) {
  state::AppState app;
  app.status = "x";
  Screen screen(12, 3);
  EXPECT_EQ(screen.draw(app, 1), (Rows{"────────────", "            ", "            "}));
  screen.expect_fg(0, 12, 0, tui::colors::Orange);
}

TEST(Banner, LogoLinesAreTrimmedCutAndAllDrawn) {
  state::AppState app;
  app.tick = 2;  // no dots in the first two rows of a four-column area
  app.logo_lines = {"  ab", "abcdefg hi"};
  Screen screen(4, 3);
  EXPECT_EQ(screen.draw(app, 3), (Rows{"ab  ", "abcd", "────"}));

  // Lines below the inner area are drawn too: the rule covers one, the next lands under the banner.
  app.logo_lines = {"a", "b", "c"};
  EXPECT_EQ(screen.draw(app, 2), (Rows{" a █", "────", " c  "}));
}

}  // namespace
}  // namespace dyx::widgets
