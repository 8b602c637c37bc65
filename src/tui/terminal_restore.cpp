#include "tui/terminal_restore.hpp"

#include <signal.h>

#include <atomic>
#include <cerrno>

#include "tui/raw_mode.hpp"

namespace dyx::tui {
namespace {

std::atomic<void (*)()> g_also{nullptr};
std::atomic<bool> g_redraw{false};

// Catchable signals whose default action ends the process.
constexpr int kTerminating[] = {
    SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
    SIGSYS,  SIGTRAP, SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,  SIGILL,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#if defined(SIGPOLL) && SIGPOLL == SIGIO
    SIGIO,  // ends the process where it is the same signal as SIGPOLL; elsewhere it is ignored by default
#endif
};

// False when the signal was ignored at start-up (nohup): it must stay ignored.
bool install(int sig, void (*handler)(int), int flags) {
  struct sigaction current {};
  if (sigaction(sig, nullptr, &current) != 0) return false;
  if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) return false;
  struct sigaction ours {};
  ours.sa_handler = handler;
  sigemptyset(&ours.sa_mask);
  ours.sa_flags = flags | SA_ONSTACK;
  return sigaction(sig, &ours, nullptr) == 0;
}

void on_terminate(int sig) {
  restore_terminal_now();
  if (void (*also)() = g_also.load()) also();
  // Installed with SA_RESETHAND: once the handler returns and the signal is unblocked, it acts as by default.
  raise(sig);
}

void set_default(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
}

void on_stop(int) {
  const int saved_errno = errno;
  suspend_terminal_now();
  // Stop right here with the default action; in an orphaned process group the system drops the stop, and
  // then the program simply goes on.
  set_default(SIGTSTP);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);
  pthread_sigmask(SIG_BLOCK, &tstp, nullptr);
  install(SIGTSTP, on_stop, SA_RESTART);
  resume_terminal_now();
  g_redraw.store(true);
  errno = saved_errno;
}

// Also after a SIGSTOP that no handler saw, and after a stop in the background that resume skipped.
void on_continue(int) {
  resume_terminal_now();
  g_redraw.store(true);
}

// Without a stack of its own, a handler cannot run after a stack overflow.
void install_alternate_stack() {
  alignas(16) static char stack[64 * 1024];
  stack_t current{};
  if (sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE)) return;
  stack_t ours{};
  ours.ss_sp = stack;
  ours.ss_size = sizeof stack;
  sigaltstack(&ours, nullptr);
}

}  // namespace

void install_terminal_restore_handlers(void (*also)()) {
  g_also.store(also);
  install_alternate_stack();
  for (const int sig : kTerminating) install(sig, on_terminate, SA_RESETHAND);
#ifdef SIGRTMIN
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) install(sig, on_terminate, SA_RESETHAND);
#endif
  install(SIGTSTP, on_stop, SA_RESTART);
  install(SIGCONT, on_continue, SA_RESTART);
}

bool take_redraw_request() { return g_redraw.exchange(false); }

}  // namespace dyx::tui
