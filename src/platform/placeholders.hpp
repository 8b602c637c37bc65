#pragma once
// ${NAME} placeholders in command lines, filled from the environment as it is at the time of the call.
#include <string>
#include <string_view>
#include <vector>

namespace dyx::platform {

// Replaces every ${NAME} whose NAME is made of A-Z, 0-9 and "_" by that variable's value, or by nothing when it
// is unset. ${APP_BIN} is the fronted application: DYX_APP_BIN, or "example-app" when that is unset. Values are
// not scanned again; anything else, lower-case names and $NAME included, stays as it is.
std::string expand_cmdline_env(std::string_view text);

// The names of the placeholders in `text` that would be filled with nothing because their variable is unset, in
// order; ${APP_BIN} always has a value.
std::vector<std::string> unset_placeholders(std::string_view text);

}  // namespace dyx::platform
