#pragma once
#include <optional>

#include "platform/file_stamp.hpp"

namespace dyx::ui {

// When to read the configuration file (or a document on screen: DocumentWatch) again. A file being written
// changes from one look to the next: it is read only once two looks in a row saw the same stamp, and that stamp
// differs from the one of what the program holds. A missing file has no stamp, which is a stamp too: the file
// that appears or goes is read.
class ConfigWatch {
 public:
  using Stamp = std::optional<platform::FileStamp>;

  // Records the look at the file; whether to read it now. `known` is the stamp of what the program holds.
  bool due(const Stamp& now, const Stamp& known);
  // A read of the file as it was at `stamp` is under way: not due again until that stamp becomes known or the
  // file changes once more.
  void reading(const Stamp& stamp) { reading_ = stamp; }

 private:
  std::optional<Stamp> last_look_;
  std::optional<Stamp> reading_;
};

}  // namespace dyx::ui
