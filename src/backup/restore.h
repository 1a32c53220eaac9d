// Restoring a backup archive into the data folder.
//
// The archive is validated first and unpacked into a private staging folder;
// only then is the current ledger set aside (into backups/pre-restore-<time>)
// and the unpacked files moved in. The restored ledger is left locked: it
// opens with the password it was made with.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "runtime/command.h"
#include "runtime/platform.h"
#include "state/app_state.h"

namespace corvane {

// Answers the pre-restore folder that now holds the replaced ledger.
// AppState.restoring is set while the ledger files are swapped and cleared
// on every path. Setting the old ledger aside and moving the new one in are
// one step (set_aside_ledger): a kill at any point leaves the old ledger in
// place or, after the next start, the new one in place and the old one whole
// in the pre-restore folder. Errors: validate_archive's texts (nothing
// changed), unpack_backup's (staging removed, ledger untouched and still
// open), or the set-aside's system texts (the old ledger stays in place,
// locked; the staging folder is removed).
[[nodiscard]] std::expected<std::filesystem::path, std::string> restore_archive(AppState& state, const Clock& clock,
                                                                              const std::filesystem::path& archive);

// restore_local {src} -> the folder that now holds the replaced ledger.
Answer restore_local(CommandContext& context, std::string src);

std::vector<Command> backup_commands();

}  // namespace corvane
