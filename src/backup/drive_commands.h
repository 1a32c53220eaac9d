// The page's Google Drive commands: drive_connect, drive_disconnect,
// drive_list, drive_restore {fileId}, drive_backup, and drive_status and
// drive_restore_cancel, which are answered inline, never waiting in the
// worker queue (a cancel must not wait behind the work it stops).
#pragma once

#include <vector>

#include "runtime/command.h"

namespace corvane {

std::vector<Command> drive_commands();

}  // namespace corvane
