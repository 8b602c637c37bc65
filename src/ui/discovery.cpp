#include "ui/discovery.hpp"

#include <cstdio>
#include <optional>

#include "model/app_config_reader.hpp"
#include "platform/environment.hpp"
#include "platform/files.hpp"
#include "platform/install_dirs.hpp"

namespace dyx::ui {
namespace {

Result<model::AppConfig> parse(const std::string& text, const std::string& description) {
  auto config = model::app_config_from_yaml(text);
  if (!config) return fail(description);
  return std::move(config).value();
}

void remember_config_dir(const std::string& path) {
  if (auto parent = platform::parent_dir(path)) platform::set_env_var("DYX_TUI_CONFIG_DIR", *parent);
}

// A file counts as readable when the whole of it is UTF-8 text.
std::optional<std::string> readable(const std::string& path) {
  auto text = platform::read_text_file(path, platform::kConfigFileMaxBytes);
  if (!text) return std::nullopt;
  return std::move(text).value();
}

}  // namespace

Result<model::AppConfig> discover_config(const std::optional<std::string>& nav_path) {
  if (auto nav = nav_path ? nav_path : platform::env_var("DYX_TUI_NAV")) {
    auto text = readable(*nav);
    if (!text) return fail("reading " + platform::quoted(*nav));
    remember_config_dir(*nav);
    return parse(*text, "parsing nav.yaml");
  }

  if (auto dir = platform::env_var("DYX_TUI_CONFIG_DIR")) {
    for (const char* name : {"main.yaml", "nav.yaml"}) {
      if (auto text = readable(platform::join_path(*dir, name))) return parse(*text, std::string("parsing ") + name);
    }
  }

  const std::string cwd = platform::current_dir_or_dot();
  for (const char* relative : {".tui/main.yaml", ".tui/nav.yaml", "config/nav.yaml"}) {
    const std::string path = platform::join_path(cwd, relative);
    if (auto text = readable(path)) {
      remember_config_dir(path);
      return parse(*text, "parsing nav.yaml");
    }
  }

  const std::string& fallback = platform::install_dirs().fallback_config;
  std::fprintf(stderr,
               "[dyx-tui] Warning: using built-in fallback config at %s. \n"
               "  Provide your own .tui/main.yaml or set DYX_TUI_CONFIG_DIR to point at your YAMLs.\n",
               platform::quoted(fallback).c_str());
  std::fflush(stderr);
  auto text = readable(fallback);
  if (!text) return fail("reading " + platform::quoted(fallback));
  return parse(*text, "parsing nav.yaml");
}

}  // namespace dyx::ui
