/*
 * Turns a panel's optional layout and size strings into enums, and a size into two pane
 * percentages; absent or unknown strings give horizontal and even.
 */
#include "model/panel_settings.hpp"

#include "platform/ascii.hpp"

namespace dyx::model {

PanelLayout parse_panel_layout(const std::optional<std::string>& text) {
  // Layout ignores ASCII case, so "VERTICAL" is vertical; ratio strings must match exactly, so "
  // 1:3" is even.
  return platform::ascii_lower(text.value_or("horizontal")) == "vertical" ? PanelLayout::Vertical : PanelLayout::Horizontal;
}

PanelRatio parse_panel_ratio(const std::optional<std::string>& text) {
  if (text == "1:3") return PanelRatio::OneToThree;
  if (text == "3:1") return PanelRatio::ThreeToOne;
  return PanelRatio::Even;
}

RatioShares ratio_shares(PanelRatio ratio) {
  switch (ratio) {
    case PanelRatio::OneToThree: return {25, 75};
    case PanelRatio::ThreeToOne: return {75, 25};
    case PanelRatio::Even: break;
  }
  return {50, 50};
}

}  // namespace dyx::model
