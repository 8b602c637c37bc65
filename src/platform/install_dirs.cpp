#include "platform/install_dirs.hpp"

#include <cstdlib>
#include <string_view>

#include "platform/files.hpp"
#include "platform/os_compat.hpp"

namespace dyx::platform {
namespace {

std::optional<std::string> real_path(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  std::string out(resolved);
  std::free(resolved);
  return out;
}

bool inside(const std::string& path, const std::string& dir) {
  return path.size() > dir.size() && path.starts_with(dir) && path[dir.size()] == '/';
}

// `relative` (such as "..") applied to `dir` component by component, so that texts show a plain path.
std::string walk(std::string dir, std::string_view relative) {
  while (!relative.empty()) {
    const size_t slash = relative.find('/');
    const std::string_view part = relative.substr(0, slash);
    if (part == "..") {
      dir = parent_dir(dir).value_or(dir);
    } else if (!part.empty() && part != ".") {
      dir = join_path(dir, part);
    }
    relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
  }
  return dir;
}

InstallDirs installed_under(const std::string& prefix) {
  const std::string examples = join_path(prefix, DYX_EXAMPLES_INSTALL_DIR);
  return {join_path(prefix, DYX_DATA_INSTALL_DIR), join_path(prefix, DYX_MODULE_INSTALL_DIR),
          join_path(examples, "nav.yaml"), examples};
}

}  // namespace

InstallDirs install_dirs_for(const std::optional<std::string>& executable) {
  if (!executable) return installed_under(DYX_INSTALL_PREFIX);
  if (const auto build = real_path(DYX_BUILD_DIR); build && inside(*executable, *build)) {
    const std::string source = DYX_SOURCE_DIR;
    // Relative paths of the fallback configuration resolve beside it, as an installed program's do.
    return {join_path(source, "data"), DYX_MODULE_BUILD_DIR, join_path(source, "config/nav.yaml"),
            join_path(source, "config")};
  }
  const std::string bin = parent_dir(*executable).value_or("/");
  return installed_under(walk(bin, DYX_BIN_TO_PREFIX));
}

const InstallDirs& install_dirs() {
  // Never destroyed: worker threads may still resolve paths while the program exits.
  static const InstallDirs& dirs = *new InstallDirs(install_dirs_for(executable_path()));
  return dirs;
}

}  // namespace dyx::platform
