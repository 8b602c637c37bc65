#pragma once
// The process groups of the children, so that the program, however it ends, can end them and everything they
// started. Every child started through platform/process is listed from its start. A group number is only ever
// signalled while it provably still names the group we started: its leader stays unreaped (a zombie keeps the
// number from being given to anyone else) until the group holds nothing else, and only then is it reaped and the
// number forgotten. Where the system allows it (Linux) the program also adopts its orphaned descendants, so that
// a daemon a command leaves behind in a session of its own is reaped when it ends and ended on quit.
#include <sys/types.h>

namespace dyx::platform {

// How long ended groups get for SIGTERM before SIGKILL; short, so that quitting stays quick.
inline constexpr int kEndGraceMs = 250;

// Around every start of a child: false once the program is quitting, and then nothing may be started. In
// between, the child must be listed with add_child_group; no orphan is reaped meanwhile, so that a child that
// ends at once is never taken for one.
bool begin_child_start();
void end_child_start();

void add_child_group(pid_t group);
// The leader has ended and its exit status has been read without reaping it. It is reaped now if its group
// holds nothing else, otherwise once the group has emptied; until then the group stays listed.
void leader_ended(pid_t group);

// Whether no process is left in the group, the leader included.
bool group_is_empty(pid_t group);
// Whether nothing but the leader, ended or not, is left in the group. Without a way to list the members, this is
// group_is_empty.
bool only_leader_left(pid_t group);

// Sends `sig` to the group if it is listed; false when it is not (the number may belong to someone else now).
bool signal_listed_group(pid_t group, int sig);

// SIGTERM to the group, then, after at most kEndGraceMs, SIGKILL when anything is left in it. Blocks for up to
// the grace, so not on a thread that must answer at once.
void end_group(pid_t group);
// The same without waiting: SIGTERM now, and SIGKILL after the grace comes from the reaper.
void end_group_soon(pid_t group);

// SIGTERM to every listed group and adopted orphan, then, after at most kEndGraceMs, SIGKILL to what is left.
// Async-signal-safe, like the next one.
void end_child_groups();
// For quitting: no child starts any more, then end_child_groups. Signal handlers may call it.
void quit_child_groups();

}  // namespace dyx::platform
