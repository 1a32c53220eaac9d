/*
 * Does nothing with the context and returns at once.
 */
#include "lib/lock_drive_backup.h"

namespace corvane {

void drive_backup_before_lock(CommandContext&) {}

}  // namespace corvane
