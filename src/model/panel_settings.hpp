/*
 * Enums for how two panes are arranged and sized, the parsers reading them from optional
 * configuration strings, and the percentage split each ratio gives.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace dyx::model {

enum class PanelLayout : uint8_t { Horizontal = 0, Vertical = 1 };
enum class PanelRatio : uint8_t { Even = 0, OneToThree = 1, ThreeToOne = 2 };

PanelLayout parse_panel_layout(const std::optional<std::string>& text);
PanelRatio parse_panel_ratio(const std::optional<std::string>& text);

// Percentages of the first and second pane.
struct RatioShares {
  uint16_t first;
  uint16_t second;
};
RatioShares ratio_shares(PanelRatio ratio);

}  // namespace dyx::model
