#pragma once
// Whole-file reading and the path rules of the configuration.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.hpp"

namespace dyx::platform {

// How much each kind of file may hold. Files are read whole into memory, so each reader names its bound.
inline constexpr size_t kConfigFileMaxBytes = size_t(1) << 20;
inline constexpr size_t kLogoFileMaxBytes = size_t(64) << 10;
inline constexpr size_t kPaneFileMaxBytes = size_t(1) << 20;
inline constexpr size_t kMarkdownFileMaxBytes = size_t(8) << 20;

// The whole file as UTF-8 text, when it is a regular file of at most `max_bytes`. Special files are refused
// without blocking (a FIFO without a writer, a device that never ends). The error is the system's text,
// "not a regular file", "larger than N bytes" or "stream did not contain valid UTF-8".
Result<std::string> read_text_file(const std::string& path, size_t max_bytes);
// True when the file system has metadata for the path (symbolic links followed).
bool path_exists(const std::string& path);

// In double quotes, with backslashes, double quotes and control characters escaped as in a string literal.
std::string quoted(std::string_view text);

// The path without its last component: "" for a bare name, nullopt for a root or an empty path.
std::optional<std::string> parent_dir(std::string_view path);
// `tail` appended with one separator; an absolute `tail` replaces `base`.
std::string join_path(std::string_view base, std::string_view tail);

// Absolute paths unchanged; otherwise the first existing of DYX_TUI_CONFIG_DIR/p, cwd/p and the configuration
// base of install_dirs(), else p as it is.
std::string resolve_config_relative(std::string_view path);

}  // namespace dyx::platform
