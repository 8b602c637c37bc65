#pragma once
// The requests whose answers are still wanted. An answer that update would drop, because it was meant for panes
// replaced since or for a streamed command a newer one superseded, is not waited for: its request is abandoned,
// which ends its command as quitting would.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/child_request.hpp"

namespace dyx::services {

class OpenRequests {
 public:
  // A request for the panes whose serial is `pane_serial`.
  std::shared_ptr<platform::ChildRequest> for_panes(uint64_t pane_serial);
  // A request for a streamed command; the one before it is abandoned.
  std::shared_ptr<platform::ChildRequest> for_stream();
  // The panes now in place: requests for any others are abandoned.
  void panes_are(uint64_t pane_serial);

 private:
  uint64_t pane_serial_ = 0;
  // Forgotten once their worker has let go of them.
  std::vector<std::weak_ptr<platform::ChildRequest>> pane_requests_;
  std::weak_ptr<platform::ChildRequest> stream_;
};

}  // namespace dyx::services
