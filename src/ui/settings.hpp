#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace dyx::ui {

// "1", or "true"/"yes" in any ASCII case; anything else (and unset) is off.
bool parse_switch(const std::optional<std::string>& value);
// Optional "+", then decimal digits that fit 64 bits; anything else gives the default.
uint64_t parse_count(const std::optional<std::string>& value, uint64_t fallback);

struct HeadlessSettings {
  bool headless = false;
  uint64_t ticks = 10;
  std::optional<std::string> enter_id;
  bool summary = false;
};

HeadlessSettings read_headless_settings();

}  // namespace dyx::ui
