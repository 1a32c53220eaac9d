// The sheet_ commands: sheet_rows, which turns the bytes of a spreadsheet
// file into rows of cell texts (read_sheet_rows) on the blocking pool. It
// keeps no state, takes no lock of the application state and touches neither
// the ledger nor the data folder, so it runs beside any other command.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/command.h"

namespace corvane {

// {bytes: [0..255, ...]} -> [[text, ...], ...], or read_sheet_rows's error
// text, or the join-failure text when the blocking work itself fails.
Answer sheet_rows(CommandContext& context, std::vector<std::uint8_t> bytes);

std::vector<Command> sheet_commands();

}  // namespace corvane
