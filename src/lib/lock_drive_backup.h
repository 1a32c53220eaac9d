// The last Drive backup before the ledger locks.
#pragma once

#include "lib/command.h"

namespace corvane {

// Locking first uploads pending changes to Drive when automatic backup is on
// and Drive is connected, waiting at most 20 seconds for the upload. This
// build has no Drive sign-in, so Drive is never connected and no backup is
// due: the function returns at once and locking goes ahead. The Drive code
// replaces this body with its backup run.
void drive_backup_before_lock(CommandContext& context);

}  // namespace corvane
