// The page's Google Drive commands: drive_connect, drive_disconnect,
// drive_list, drive_restore {fileId}, drive_backup and drive_status (the
// last answered inline, never waiting in the worker queue).
#pragma once

#include <vector>

#include "runtime/command.h"

namespace corvane {

std::vector<Command> drive_commands();

}  // namespace corvane
