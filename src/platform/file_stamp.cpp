/*
 * Builds a FileStamp from one stat of the path; stat follows symbolic links, so the stamp is the
 * target's.
 */
#include "platform/file_stamp.hpp"

#include <sys/stat.h>

#include "platform/os_compat.hpp"

namespace dyx::platform {

std::optional<FileStamp> file_stamp(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileStamp{uint64_t(info.st_ino), uint64_t(info.st_size), modified_ns(info)};
}

}  // namespace dyx::platform
