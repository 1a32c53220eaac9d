// Ending a ledger's life on this computer without deleting anything: start
// over (no password, for a user who has lost both secrets) and reset (after
// the password is proved and a safety archive is written). Both move the
// ledger into a new folder under backups and leave the data folder without
// one, so the page shows its first-run screens.
#pragma once

#include <string>
#include <vector>

#include "runtime/command.h"

namespace corvane {

// vault_start_over -> the locked-ledger-<time> folder. Errors: "There's no
// ledger on this device to set aside", or a set-aside failure's text.
Answer vault_start_over(CommandContext& context);

// vault_reset {password} -> the pre-reset-<time> folder, holding
// corvane-backup-before-reset.zip and the old ledger. Errors: read_meta's
// ("No ledger found"), "Wrong password" (nothing created), "locked" (the
// archive needs the open ledger; the ledger stays in place), or the failing
// step's text.
Answer vault_reset(CommandContext& context, std::string password);

std::vector<Command> vault_set_aside_commands();

}  // namespace corvane
