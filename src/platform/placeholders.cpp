/*
 * Fills ${NAME} placeholders from one environment snapshot and lists those whose variable is
 * unset. Both walk the text with the same scanner, so they agree on what counts as a placeholder.
 */
#include "platform/placeholders.hpp"

#include <map>

#include "platform/environment.hpp"

namespace dyx::platform {
namespace {

bool is_name_char(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

std::string value_of(const std::map<std::string, std::string>& env, std::string_view name) {
  const bool app_bin = name == "APP_BIN";
  const auto found = env.find(app_bin ? std::string("DYX_APP_BIN") : std::string(name));
  if (found != env.end()) return found->second;
  return app_bin ? "example-app" : "";
}

// Calls `found(open, close)` for each placeholder, `open` at "${" and `close` at "}".
template <class Found>
void scan_placeholders(std::string_view text, Found found) {
  size_t from = 0;
  for (size_t open; (open = text.find("${", from)) != std::string_view::npos;) {
    size_t close = open + 2;
    while (close < text.size() && is_name_char(text[close])) ++close;
    // No name, or a name not closed by "}", is not a placeholder: the scan resumes one byte past
    // "$". So in "${a${B}" the inner ${B} is still found.
    if (close == open + 2 || close == text.size() || text[close] != '}') {
      from = open + 1;
      continue;
    }
    found(open, close);
    from = close + 1;
  }
}

}  // namespace

std::string expand_cmdline_env(std::string_view text) {
  // One snapshot, so every placeholder sees the same environment even if it changes during the
  // call.
  const std::map<std::string, std::string> env = environment_snapshot();
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;  // text before this is in `out`
  scan_placeholders(text, [&](size_t open, size_t close) {
    out.append(text.substr(copied, open - copied));
    out.append(value_of(env, text.substr(open + 2, close - open - 2)));
    copied = close + 1;
  });
  out.append(text.substr(copied));
  return out;
}

std::vector<std::string> unset_placeholders(std::string_view text) {
  std::vector<std::string> names;
  scan_placeholders(text, [&](size_t open, size_t close) {
    std::string name(text.substr(open + 2, close - open - 2));
    // A name is added each time it occurs, so "${X}${X}" lists X twice when X is unset.
    if (name != "APP_BIN" && !env_var(name)) names.push_back(std::move(name));
  });
  return names;
}

}  // namespace dyx::platform
