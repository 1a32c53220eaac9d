// vault_status: whether a ledger exists and is open, and where the data
// folder is. Answered inline, so it never queues behind running commands, and
// from AppState.unlocked, so it never waits for a statement either.
#pragma once

#include <vector>

#include "runtime/command.h"

namespace corvane {

// {"exists": bool, "unlocked": bool, "data_dir": text}, keys in that order.
// A ledger being locked counts as locked.
Answer vault_status(CommandContext& context);

std::vector<Command> vault_status_commands();

}  // namespace corvane
