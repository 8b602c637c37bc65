/*
 * Names the program's views and gives each a display name; a value outside the enumerators falls
 * back to "Menu".
 */
#pragma once
#include <cstdint>

namespace dyx::state {

enum class View : uint8_t { Menu = 0, Welcome = 1, Json = 2, Panel = 3, CommandLog = 4 };

constexpr const char* view_name(View view) {
  switch (view) {
    case View::Menu: return "Menu";
    case View::Welcome: return "Welcome";
    case View::Json: return "Json";
    case View::Panel: return "Panel";
    case View::CommandLog: return "CommandLog";
  }
  return "Menu";
}

}  // namespace dyx::state
