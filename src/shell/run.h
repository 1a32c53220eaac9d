// run: the desktop app from start to exit.
#pragma once

#include "shell/launch_options.h"

namespace corvane {

// Builds the shell, registers its services, the setup hook and the IPC
// dispatcher, builds the configuration on a thread with an 8 MiB stack, and
// runs the event loop until the window closes. Answers the process's exit
// status; a failure is written to standard error first, as
// "error while running Corvane: <error>" once the shell has been configured.
int run(const LaunchOptions& options);

}  // namespace corvane
