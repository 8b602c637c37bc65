#pragma once
// Every sub-command is one function from its arguments to an exit status; main.cpp lists them.
#include "app.hpp"

namespace dyx::example_app {

// Plain answers, streamed progress and failures.
int info(const Args& args);
int status(const Args& args);
int logs(const Args& args);
int build(const Args& args);
int fail(const Args& args);
int garbage(const Args& args);

// Navigation trees: answers whose data.items are node objects pointing at further sub-commands.
int services(const Args& args);
int service(const Args& args);
int inventory(const Args& args);
int hosts(const Args& args);
int regions(const Args& args);

// Probes for the interface's own tests: sizes, depth, environment, argument passing.
int big(const Args& args);
int noisy(const Args& args);
int deep(const Args& args);
int env(const Args& args);
int args(const Args& args);

// Long-running output for supervisors: plain lines, no answer document.
int ticker(const Args& args);
int crash(const Args& args);
int escapes(const Args& args);
int flood(const Args& args);

// Forms: the submit commands' schema, the submit commands (create-user, deploy) and option lists.
int schema(const Args& args);
int create_user(const Args& args);
int deploy(const Args& args);
int roles(const Args& args);
int teams(const Args& args);
int environments(const Args& args);

}  // namespace dyx::example_app
