// Setting a ledger aside: moving corvane.db, corvane.json and docs into a
// dated folder under backups. Nothing is ever deleted, and nothing already
// set aside is ever replaced.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/platform.h"
#include "state/app_state.h"

namespace corvane {

// data_dir/backups/<label>-<UTC now as %Y%m%d-%H%M%S>, created with its
// parents (an existing folder is accepted). Errors: the system's text.
[[nodiscard]] std::expected<std::filesystem::path, std::string> make_setaside_dir(const std::filesystem::path& data_dir,
                                                                                std::string_view label,
                                                                                const Clock& clock);

// Locks the ledger, then moves corvane.db, corvane.json and docs (each when
// present) into `folder`, and writes the migration marker so that the former
// edition's data is never copied into the emptied data folder. An item whose
// name is already taken in `folder` (a second set-aside in the same second)
// is not moved over it: the move fails with the system's "File exists" text.
// The first failing move ends the function; the items after it stay put.
[[nodiscard]] std::expected<void, std::string> set_aside_ledger(AppState& state, const std::filesystem::path& folder);

// rename(2) that fails with EEXIST instead of replacing an existing target.
[[nodiscard]] std::expected<void, std::string> rename_no_replace(const std::filesystem::path& from,
                                                                 const std::filesystem::path& to);

}  // namespace corvane
