/*
 * Checks the parsing of the panel layout and size settings and the percentage shares derived from
 * a size.
 */
#include "model/panel_settings.hpp"

#include <gtest/gtest.h>

namespace dyx::model {
namespace {

TEST(PanelSettings, LayoutIsVerticalOnlyForTheWordInAnyCase) {
  const std::pair<std::optional<std::string>, PanelLayout> cases[] = {
      {std::nullopt, PanelLayout::Horizontal}, {"vertical", PanelLayout::Vertical},
      {"Vertical", PanelLayout::Vertical},     {"VERTICAL", PanelLayout::Vertical},
      {"vertical ", PanelLayout::Horizontal},  {"v", PanelLayout::Horizontal},
      {"horizontal", PanelLayout::Horizontal}, {"", PanelLayout::Horizontal},
  };
  // Only the word vertical, in any case, gives Vertical; absence, a trailing space, an
  // abbreviation or another word gives Horizontal.
  for (const auto& [text, layout] : cases) EXPECT_EQ(parse_panel_layout(text), layout) << text.value_or("(none)");
}

TEST(PanelSettings, RatioMatchesExactlyAndSharesThePercentages) {
  struct Case {
    std::optional<std::string> text;
    uint16_t first;
    uint16_t second;
  };
  // 1:3 gives 25 and 75, and 3:1 the reverse. But 3:2, 2:1 and spaced text give 50 and 50, so the
  // shares come from an exact match, not from the numbers.
  const Case cases[] = {
      {std::nullopt, 50, 50}, {"1:1", 50, 50}, {"1:3", 25, 75}, {"3:1", 75, 25},
      {"3:2", 50, 50},        {"2:1", 50, 50}, {" 1:3", 50, 50}, {"1 : 3", 50, 50},
  };
  for (const Case& c : cases) {
    const RatioShares shares = ratio_shares(parse_panel_ratio(c.text));
    EXPECT_EQ(shares.first, c.first) << c.text.value_or("(none)");
    EXPECT_EQ(shares.second, c.second) << c.text.value_or("(none)");
  }
}

}  // namespace
}  // namespace dyx::model
