// Setting a ledger aside: moving corvane.db, corvane.json, docs and the
// restore's note that goes with them (restore_note.h) into a dated folder
// under backups. Nothing is ever deleted, and nothing already set aside is
// ever replaced.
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

// A new folder data_dir/backups/<label>-<UTC now as %Y%m%d-%H%M%S>, created
// with its parents; when that name is taken (a second set-aside in the same
// second), the first free one of <name>-2, <name>-3, ... Errors: the
// system's text.
[[nodiscard]] std::expected<std::filesystem::path, std::string> make_setaside_dir(const std::filesystem::path& data_dir,
                                                                                std::string_view label,
                                                                                const Clock& clock);

// The moves that set the ledger of `data_dir` aside into `folder`: one for
// each of corvane.db, corvane.json, docs and the restore's note that exists
// (links followed).
std::vector<LedgerMove> set_aside_moves(const std::filesystem::path& data_dir, const std::filesystem::path& folder);

// Locks the ledger, writes the migration marker (so that the former
// edition's data is never copied into the emptied data folder), then moves
// the items of set_aside_moves (each when present) into `folder`, followed
// by `then`, all as one step (make_moves_as_one): a kill at any point leaves
// the ledger whole in one place. An item whose name is already taken in
// `folder` refuses the whole step with the system's "File exists" text; a
// rename that fails part way puts back what had moved. Either way the ledger
// stays where it was.
[[nodiscard]] std::expected<void, std::string> set_aside_ledger(AppState& state, const std::filesystem::path& folder,
                                                                std::span<const LedgerMove> then = {});

// set_aside_ledger for a data folder that holds no ledger to set aside:
// locks, writes the migration marker and makes `moves` as one step.
[[nodiscard]] std::expected<void, std::string> move_ledger_items(AppState& state, std::span<const LedgerMove> moves);

}  // namespace corvane
