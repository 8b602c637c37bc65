/*
 * Reads whole text files under a byte bound and handles paths as text: quoting for display, parent
 * and joined paths, and finding relative configuration files. read_text_file opens without
 * blocking and refuses anything but a regular file. It then reads in chunks until one byte past
 * the bound, so growth during the read is caught, and checks UTF-8 last. Of the path functions,
 * only resolve_config_relative touches the file system, probing its candidates with path_exists in
 * a fixed order.
 */
#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/environment.hpp"
#include "platform/install_dirs.hpp"
#include "platform/json.hpp"
#include "platform/os_compat.hpp"

namespace dyx::platform {
namespace {

// Closes on every path out of read_text_file.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  // A failed open leaves a negative descriptor, which is not closed.
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Trailing separators and "." components say nothing about which component is last.
std::string_view trim_end(std::string_view path) {
  for (;;) {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    if (path.size() >= 2 && path.ends_with("/.")) {
      path.remove_suffix(1);
    } else {
      return path;
    }
  }
}

char hex_digit(unsigned value) { return "0123456789abcdef"[value & 0xF]; }

void append_unicode_escape(std::string& out, unsigned code) {
  out += "\\u{";
  if (code > 0xF) out += hex_digit(code >> 4);
  out += hex_digit(code);
  out += '}';
}

}  // namespace

Result<std::string> read_text_file(const std::string& path, size_t max_bytes) {
  // Non-blocking, so that opening a FIFO without a writer returns at once and fstat can turn it away.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) return fail(system_error_text(errno));
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return fail(system_error_text(errno));
  if (!S_ISREG(info.st_mode)) return fail("not a regular file");
  const std::string too_large = "larger than " + std::to_string(max_bytes) + " bytes";
  // st_size is an off_t, which is signed, so it is widened to uintmax_t before the comparison with
  // the bound.
  if (static_cast<uintmax_t>(info.st_size) > max_bytes) return fail(too_large);
  const int flags = ::fcntl(file.get(), F_GETFL);
  // Reads go back to blocking once the descriptor is known to be a regular file.
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return fail(system_error_text(errno));
  std::string text;
  text.reserve(static_cast<size_t>(info.st_size));
  char chunk[65536];
  // The file may grow while it is read: one byte past the bound is enough to know.
  while (text.size() <= max_bytes) {
    // The reads ask for no more than the bound plus one byte in total: with a bound of 10 and 4
    // bytes already read, this read asks for at most 7.
    const size_t want = std::min(sizeof chunk, max_bytes + 1 - text.size());
    const ssize_t n = ::read(file.get(), chunk, want);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(system_error_text(errno));
    }
    text.append(chunk, static_cast<size_t>(n));
  }
  if (text.size() > max_bytes) return fail(too_large);
  if (!is_valid_utf8(text)) return fail("stream did not contain valid UTF-8");
  return text;
}

bool path_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      case '\0': out += "\\0"; continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7F) {
      append_unicode_escape(out, c);
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // U+0080..U+009F, the C1 controls.
      append_unicode_escape(out, static_cast<unsigned char>(text[++i]));
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

// Trailing slashes and "/." go first: "a/b/" gives "a", "a//b" gives "a", "/a" gives "/", "a"
// gives "" and "/" gives nullopt.
std::optional<std::string> parent_dir(std::string_view path) {
  const std::string_view trimmed = trim_end(path);
  if (trimmed.empty()) return std::nullopt;
  const size_t slash = trimmed.rfind('/');
  if (slash == std::string_view::npos) return std::string();
  const std::string_view parent = trim_end(trimmed.substr(0, slash + 1));
  if (parent.empty()) return std::string("/");
  return std::string(parent);
}

std::string join_path(std::string_view base, std::string_view tail) {
  // An empty base gives the tail as it is, so "" and "x" make "x" and not "/x"; "a" and "b" make
  // "a/b", as do "a/" and "b".
  if (tail.starts_with('/') || base.empty()) return std::string(tail);
  std::string out(base);
  if (!out.ends_with('/')) out += '/';
  out += tail;
  return out;
}

std::string resolve_config_relative(std::string_view path) {
  if (path.starts_with('/')) return std::string(path);
  // The directory variable counts only when it is set and valid UTF-8, and it is tried before the
  // working directory.
  if (const auto dir = env_var("DYX_TUI_CONFIG_DIR")) {
    std::string candidate = join_path(*dir, path);
    if (path_exists(candidate)) return candidate;
  }
  for (const std::string& base : {current_dir_or_dot(), install_dirs().config_base}) {
    std::string candidate = join_path(base, path);
    if (path_exists(candidate)) return candidate;
  }
  // Found nowhere: whatever names it names it as written.
  return std::string(path);
}

}  // namespace dyx::platform
