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

}  // namespace dyx::example_app
