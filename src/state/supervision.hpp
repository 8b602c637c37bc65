#pragma once
// Work that a pane widget starts and that outlives the widget: a watchdog's supervision of its commands.
#include <map>
#include <memory>
#include <string>

namespace dyx::state {

class Supervision {
 public:
  virtual ~Supervision() = default;
  // False once every part of the work has ended for good.
  virtual bool running() const = 0;
};

// Supervisions by what they supervise, so that opening the same thing again while it runs shows it instead of
// starting it twice. Held weakly: each lives as long as a widget shows it or its threads run.
using Supervisions = std::map<std::string, std::weak_ptr<Supervision>, std::less<>>;

}  // namespace dyx::state
