/*
 * Tracks which ChildRequests are still wanted. Pane requests are held weakly under one pane
 * serial, and the stream holds at most one request. A new serial or a new stream abandons older
 * requests that are still alive.
 */
#include "services/open_requests.hpp"

#include <algorithm>

namespace dyx::services {

std::shared_ptr<platform::ChildRequest> OpenRequests::for_panes(uint64_t pane_serial) {
  // A new serial first abandons every request of the old panes, and only then is this one added.
  panes_are(pane_serial);
  // Requests whose workers have finished expire and are pruned, so the list does not keep growing.
  std::erase_if(pane_requests_, [](const auto& request) { return request.expired(); });
  auto request = std::make_shared<platform::ChildRequest>();
  pane_requests_.push_back(request);
  return request;
}

std::shared_ptr<platform::ChildRequest> OpenRequests::for_stream() {
  // The lock fails once the previous worker has let go, and then there is nothing to abandon.
  if (const auto before = stream_.lock()) before->abandon();
  auto request = std::make_shared<platform::ChildRequest>();
  stream_ = request;
  return request;
}

void OpenRequests::panes_are(uint64_t pane_serial) {
  if (pane_serial == pane_serial_) return;
  pane_serial_ = pane_serial;
  for (const auto& held : pane_requests_) {
    if (const auto request = held.lock()) request->abandon();
  }
  pane_requests_.clear();
}

}  // namespace dyx::services
