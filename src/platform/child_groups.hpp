#pragma once
// The process groups of the children, so that the program, however it ends, can end them and everything they
// started. Every child started through platform/process is listed from its start; once its leader has ended, a
// group stays listed while anything it started lives on (a background grandchild), until it is empty.
#include <sys/types.h>

namespace dyx::platform {

// How long ended groups get for SIGTERM before SIGKILL; short, so that quitting stays quick.
inline constexpr int kEndGraceMs = 250;

// Around every start of a child: false once the program is quitting, and then nothing may be started.
bool begin_child_start();
void end_child_start();

void add_child_group(pid_t group);
// The leader has ended (before it is reaped): from now on the group is kept only while it is not empty.
void leader_ended(pid_t group);

// Whether no process is left in the group.
bool group_is_empty(pid_t group);

// SIGTERM to the group, then, after at most kEndGraceMs, SIGKILL when anything is left in it. Blocks for up to
// the grace, so not on a thread that must answer at once.
void end_group(pid_t group);

// SIGTERM to every listed group, then, after at most kEndGraceMs, SIGKILL to those not yet empty.
// Async-signal-safe, like the next one.
void end_child_groups();
// For quitting: no child starts any more, then end_child_groups. Signal handlers may call it.
void quit_child_groups();

}  // namespace dyx::platform
