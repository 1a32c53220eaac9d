// The market-data commands (market_*, nse_*), for the command table.
#pragma once

#include <vector>

#include "runtime/command.h"

namespace corvane {

std::vector<Command> market_commands();

}  // namespace corvane
