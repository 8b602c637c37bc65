/*
 * Appends timestamped, escaped lines to a log file bounded in size. open checks that the path is a
 * regular file both before and after opening it, then clears O_NONBLOCK for later writes. write
 * stamps each event in UTC, escapes control bytes and invalid UTF-8, appends under the mutex, and
 * once the tracked size passes max_bytes_ rewrites the file with only its newest half, starting at
 * a whole line.
 */
#include "platform/debug_log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <vector>

#include "platform/fd_io.hpp"
#include "platform/json.hpp"
#include "platform/os_compat.hpp"

namespace dyx::platform {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void append_hex_byte(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// The length of the UTF-8 character at the start of `text`, or 0 when it is not one.
size_t utf8_length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte decides the length: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a
  // continuation byte or anything above F7 gives 0.
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || length > text.size()) return 0;
  return is_valid_utf8(text.substr(0, length)) ? length : 0;
}

}  // namespace

Result<std::shared_ptr<DebugLog>> DebugLog::open(const std::string& path, size_t max_bytes) {
  struct stat before {};
  if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) return fail(std::string("not a regular file"));
  // Not blocking while opened: a FIFO put there meanwhile would hold the program here.
  // Read too: dropping the oldest half reads the newest back.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) return fail(system_error_text(errno));
  struct stat info {};
  // Checked again on the descriptor, since the path may have changed between the stat and the
  // open.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail(std::string("not a regular file"));
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return std::shared_ptr<DebugLog>(new DebugLog(fd, size_t(info.st_size), max_bytes));
}

DebugLog::~DebugLog() { ::close(fd_); }

void DebugLog::write(std::string_view event) {
  std::string line = utc_timestamp(std::chrono::system_clock::now());
  line += ' ';
  line += escape_controls(event);
  line += '\n';
  std::lock_guard<std::mutex> hold(mutex_);
  if (!write_all(fd_, line)) return;
  // size_ starts at the file size found at open and grows only by lines written successfully.
  size_ += line.size();
  if (size_ > max_bytes_) drop_oldest_half();
}

void DebugLog::drop_oldest_half() {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return;
  const size_t size = size_t(info.st_size);
  const size_t keep = std::min(size, max_bytes_ / 2);
  // With the byte before the newest half, which tells whether that half starts a line.
  const size_t from = keep < size ? size - keep - 1 : 0;
  std::vector<char> read(size - from);
  size_t got = 0;
  while (got < read.size()) {
    const ssize_t n = ::pread(fd_, read.data() + got, read.size() - got, off_t(from + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    got += size_t(n);
  }
  std::string_view rest(read.data(), read.size());
  if (keep < size) {
    // A cut line goes with the dropped half.
    const size_t newline = rest.find('\n');
    // Without a newline in the kept part, the file is left empty.
    rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
  }
  // With O_APPEND, the next write lands at the new end, offset 0.
  if (::ftruncate(fd_, 0) != 0) return;
  size_ = 0;
  if (write_all(fd_, rest)) size_ = rest.size();
}

std::string utc_timestamp(std::chrono::system_clock::time_point at) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[32];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  // Milliseconds follow the whole seconds as three digits and a Z, so 7 ms reads ".007Z".
  const auto millis = static_cast<unsigned>(ms % 1000);
  std::string stamp(text, length);
  stamp += '.';
  stamp += char('0' + millis / 100);
  stamp += char('0' + millis / 10 % 10);
  stamp += char('0' + millis % 10);
  stamp += 'Z';
  return stamp;
}

std::string escape_controls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const size_t length = utf8_length(text);
    const auto byte = static_cast<unsigned char>(text[0]);
    // Invalid UTF-8, C0 controls and DEL are written one byte at a time as \xHH, and the scan
    // resumes at the next byte.
    if (length == 0 || byte < 0x20 || byte == 0x7F) {
      append_hex_byte(out, byte);
      text.remove_prefix(1);
      continue;
    }
    // U+0080 to U+009F: C2 80 to C2 9F.
    if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
      out += "\\u00";
      out += kHex[static_cast<unsigned char>(text[1]) >> 4];
      out += kHex[static_cast<unsigned char>(text[1]) & 0xF];
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace dyx::platform
