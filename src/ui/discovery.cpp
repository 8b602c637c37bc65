/*
 * Finds the menu configuration by trying a fixed list of places. It reads the file with a stamp
 * taken first, then parses it into an AppConfig or a one-line reason. locate_config returns the
 * first readable candidate and records its directory in DYX_TUI_CONFIG_DIR. discover_config adds
 * the fallback warning and parses the file. reread_config repeats the read and parse for a path
 * already known.
 */
#include "ui/discovery.hpp"

#include <cstdio>
#include <optional>

#include "model/app_config_reader.hpp"
#include "platform/environment.hpp"
#include "platform/file_stamp.hpp"
#include "platform/files.hpp"
#include "platform/install_dirs.hpp"

namespace dyx::ui {
namespace {

void remember_config_dir(const std::string& path) {
  // A path without a parent directory leaves the variable as it is.
  if (auto parent = platform::parent_dir(path)) platform::set_env_var("DYX_TUI_CONFIG_DIR", *parent);
}

// A file counts as readable when the whole of it is UTF-8 text. Stamped before it is read, so that a change
// made while reading shows as a stamp that differs from the one of what was read.
ConfigFile read_config(std::string path, bool fallback = false) {
  auto stamp = platform::file_stamp(path);
  // The text is a Result: it holds the reason when the file is missing, too large or unreadable.
  auto text = platform::read_text_file(path, platform::kConfigFileMaxBytes);
  return ConfigFile{std::move(path), std::move(text), fallback, stamp};
}

std::optional<ConfigFile> first_readable(const std::string& dir, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    // A candidate that fails to read moves the search on to the next name, and its reason is
    // dropped.
    if (ConfigFile file = read_config(platform::join_path(dir, name)); file.text) return file;
  }
  return std::nullopt;
}

Result<model::AppConfig> parse_config(const ConfigFile& file) {
  if (!file.text) return fail("reading " + platform::quoted(file.path) + ": " + file.text.error());
  std::vector<platform::Finding> findings;
  auto config = model::app_config_from_yaml(*file.text, findings);
  // Success ignores the findings, warnings included.
  if (config) return std::move(config).value();
  for (const platform::Finding& finding : findings) {
    // Reports the first error-level finding with its position. When there is none, the parser's
    // own message with the file's path is used below.
    if (finding.severity == platform::Severity::Error) return fail(platform::finding_line(shown_path(file.path), finding));
  }
  return fail(shown_path(file.path) + ": " + config.error());
}

std::optional<std::string> user_config_dir() {
  // An empty variable counts as unset, so HOME set to "" leaves no user directory at all.
  if (auto xdg = platform::env_var("XDG_CONFIG_HOME"); xdg && !xdg->empty()) return platform::join_path(*xdg, "dyx-tui");
  if (auto home = platform::env_var("HOME"); home && !home->empty()) return platform::join_path(*home, ".config/dyx-tui");
  return std::nullopt;
}

}  // namespace

ConfigFile locate_config(const std::optional<std::string>& nav_path) {
  // An explicit path wins even when its file cannot be read: the caller gets that error rather
  // than a later candidate.
  if (auto nav = nav_path ? nav_path : platform::env_var("DYX_TUI_NAV")) {
    ConfigFile file = read_config(*nav);
    // The directory is recorded only for a readable file.
    if (file.text) remember_config_dir(*nav);
    return file;
  }

  if (auto dir = platform::env_var("DYX_TUI_CONFIG_DIR")) {
    // Not recorded again, because the variable already names this directory.
    if (auto found = first_readable(*dir, {"main.yaml", "nav.yaml"})) return std::move(*found);
  }

  const std::string cwd = platform::current_dir_or_dot();
  if (auto found = first_readable(cwd, {".tui/main.yaml", ".tui/nav.yaml", "config/nav.yaml"})) {
    // found->path includes the subdirectory, so cwd/.tui/main.yaml records cwd/.tui.
    remember_config_dir(found->path);
    return std::move(*found);
  }

  if (auto dir = user_config_dir()) {
    if (auto found = first_readable(*dir, {"main.yaml", "nav.yaml"})) {
      remember_config_dir(found->path);
      return std::move(*found);
    }
  }

  // The bundled file is returned even when it cannot be read, so the search always ends with some
  // file.
  return read_config(platform::install_dirs().fallback_config, true);
}

std::string shown_path(const std::string& path) {
  const auto cwd = platform::current_dir();
  // The slash keeps cwd /w from matching /wx/a. With cwd /w, /w/.tui/main.yaml shows as
  // .tui/main.yaml.
  if (cwd && path.starts_with(*cwd + "/")) return path.substr(cwd->size() + 1);
  return path;
}

DiscoveredConfig discover_config(const std::optional<std::string>& nav_path) {
  ConfigFile file = locate_config(nav_path);
  if (file.fallback) {
    std::fprintf(stderr,
                 "[dyx-tui] Warning: using built-in fallback config at %s. \n"
                 "  Provide your own .tui/main.yaml or set DYX_TUI_CONFIG_DIR to point at your YAMLs.\n",
                 platform::quoted(file.path).c_str());
    std::fflush(stderr);
  }
  // Braced initialisation runs left to right, so parse_config reads file.path before it is moved
  // out.
  return DiscoveredConfig{parse_config(file), std::move(file.path), file.stamp};
}

// Only the given path is read: there is no search and no fallback warning.
Result<model::AppConfig> reread_config(const std::string& path) { return parse_config(read_config(path)); }

}  // namespace dyx::ui
