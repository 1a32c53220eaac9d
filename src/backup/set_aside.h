// Setting a ledger aside: moving corvane.db, corvane.json and docs into a
// dated folder under backups. Nothing is ever deleted, and nothing already
// set aside is ever replaced.
#pragma once

#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backup/ledger_moves.h"
#include "runtime/platform.h"
#include "state/app_state.h"

namespace corvane {

// data_dir/backups/<label>-<UTC now as %Y%m%d-%H%M%S>, created with its
// parents (an existing folder is accepted). Errors: the system's text.
[[nodiscard]] std::expected<std::filesystem::path, std::string> make_setaside_dir(const std::filesystem::path& data_dir,
                                                                                std::string_view label,
                                                                                const Clock& clock);

// The moves that set the ledger of `data_dir` aside into `folder`: one for
// each of corvane.db, corvane.json and docs that exists (links followed).
std::vector<LedgerMove> set_aside_moves(const std::filesystem::path& data_dir, const std::filesystem::path& folder);

// Locks the ledger, writes the migration marker (so that the former
// edition's data is never copied into the emptied data folder), then moves
// corvane.db, corvane.json and docs (each when present) into `folder`,
// followed by `then`, all as one step (make_moves_as_one): a kill at any
// point leaves the ledger whole in one place. An item whose name is already
// taken in `folder` (a second set-aside in the same second) refuses the
// whole step with the system's "File exists" text; a rename that fails part
// way puts back what had moved. Either way the ledger stays where it was.
[[nodiscard]] std::expected<void, std::string> set_aside_ledger(AppState& state, const std::filesystem::path& folder,
                                                                std::span<const LedgerMove> then = {});

}  // namespace corvane
