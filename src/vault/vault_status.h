// vault_status: whether a ledger exists and is open, and where the data
// folder is. Answered inline, so it never queues behind running commands; it
// waits only for the database lock itself.
#pragma once

#include <vector>

#include "runtime/command.h"

namespace corvane {

// {"exists": bool, "unlocked": bool, "data_dir": text}, keys in that order.
// A poisoned database lock counts as not unlocked.
Answer vault_status(CommandContext& context);

std::vector<Command> vault_status_commands();

}  // namespace corvane
