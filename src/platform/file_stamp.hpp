#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace dyx::platform {

// What tells one version of a file from another without reading it. Editors save by renaming a new file over
// the old one, so the inode is part of it: a watcher looks at the path, never at an open descriptor.
struct FileStamp {
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modified_ns = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// One stat of the path; nothing when there is no file to stat.
std::optional<FileStamp> file_stamp(const std::string& path);

}  // namespace dyx::platform
