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

}  // namespace

std::string expand_cmdline_env(std::string_view text) {
  const std::map<std::string, std::string> env = environment_snapshot();
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;  // text before this is in `out`
  size_t from = 0;
  for (size_t open; (open = text.find("${", from)) != std::string_view::npos;) {
    size_t close = open + 2;
    while (close < text.size() && is_name_char(text[close])) ++close;
    if (close == open + 2 || close == text.size() || text[close] != '}') {
      from = open + 1;
      continue;
    }
    out.append(text.substr(copied, open - copied));
    out.append(value_of(env, text.substr(open + 2, close - open - 2)));
    copied = from = close + 1;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace dyx::platform
