#pragma once
// The children a worker starts for one request. When the request's answer stops mattering, the request is
// abandoned: the command it runs is ended as on quit (SIGTERM to its group, SIGKILL after the grace), and nothing
// starts for it any more, so a worker never stays blocked on a child nobody waits for.
#include <sys/types.h>

#include <atomic>
#include <memory>

namespace dyx::platform {

class ChildRequest {
 public:
  // Never blocks. Nothing once the request is settled.
  void abandon();
  bool abandoned() const { return abandoned_.load(); }
  // The answer has gone out: whatever the command still does after it was asked for too, and is left to run.
  void settle() { settled_.store(true); }

  // For the process runner: the child that now runs for the request, and its end (before it is reaped).
  void started(pid_t group);
  void ended(pid_t group);

 private:
  std::atomic<bool> abandoned_{false};
  std::atomic<bool> settled_{false};
  std::atomic<pid_t> group_{0};
};

// For the life of the scope, the children this thread starts belong to `request` (none: to no request).
class ChildRequestScope {
 public:
  explicit ChildRequestScope(std::shared_ptr<ChildRequest> request);
  ~ChildRequestScope();
  ChildRequestScope(const ChildRequestScope&) = delete;
  ChildRequestScope& operator=(const ChildRequestScope&) = delete;

 private:
  std::shared_ptr<ChildRequest> request_;
  ChildRequest* outer_;
};

// The request of the innermost scope on this thread, or null.
ChildRequest* current_child_request();

}  // namespace dyx::platform
