#include "platform/child_request.hpp"

#include <utility>

#include "platform/child_groups.hpp"

namespace dyx::platform {
namespace {

thread_local ChildRequest* t_current = nullptr;

}  // namespace

// Whichever of abandon and started comes second sees the other's store, so the child is ended either way.
void ChildRequest::abandon() {
  if (settled_.load()) return;
  abandoned_.store(true);
  if (const pid_t group = group_.load(); group != 0) end_group_soon(group);
}

void ChildRequest::started(pid_t group) {
  group_.store(group);
  if (abandoned_.load()) end_group_soon(group);
}

void ChildRequest::ended(pid_t group) {
  pid_t running = group;
  group_.compare_exchange_strong(running, 0);
}

ChildRequestScope::ChildRequestScope(std::shared_ptr<ChildRequest> request)
    : request_(std::move(request)), outer_(t_current) {
  t_current = request_.get();
}

ChildRequestScope::~ChildRequestScope() { t_current = outer_; }

ChildRequest* current_child_request() { return t_current; }

}  // namespace dyx::platform
