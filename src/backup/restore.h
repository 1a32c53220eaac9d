// Restoring a backup archive into the data folder.
//
// The archive is validated first and unpacked into a private staging folder,
// and the staged ledger is checked as far as it can be without the password;
// only then is the current ledger, when there is one, set aside (into
// backups/pre-restore-<time>) and the unpacked files moved in, with the
// restore's note (restore_note.h). The restored ledger is left locked: it
// opens with the password it was made with, and its first unlock proves it.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "runtime/command.h"
#include "runtime/platform.h"
#include "state/app_state.h"

namespace corvane {

inline constexpr const char* kLedgerCutShortText = "That backup's database is cut short, so it can't be restored";

// "The backup couldn't be put in place (<why>), so it wasn't restored. The
// ledger on this computer is where it was."
std::string not_put_in_place_text(const std::string& why);

// Answers the pre-restore folder that now holds the replaced ledger, or none
// when the data folder held no ledger (then no folder is made). AppState.
// restoring is set while the ledger files are swapped and cleared on every
// path; restores of this process swap one at a time. Setting the old ledger
// aside and moving the new one in are one step
// (set_aside_ledger): a kill at any point leaves the old ledger in place or,
// after the next start, the new one in place and the old one whole in the
// pre-restore folder. Errors: validate_archive's texts and unpack_backup's,
// and kLedgerCutShortText for a staged ledger that is not a whole number of
// pages (the staging folder removed, the ledger untouched and still open);
// not_put_in_place_text when the swap fails (the old ledger stays in place,
// locked; the staging folder is removed).
[[nodiscard]] std::expected<std::optional<std::filesystem::path>, std::string> restore_archive(
    AppState& state, const Clock& clock, const std::filesystem::path& archive);

// The answer of the restore commands: the folder's path as text (bytes that
// are not UTF-8 replaced), or null.
nlohmann::ordered_json restore_answer(const std::optional<std::filesystem::path>& folder);

// restore_local {src} -> the folder that now holds the replaced ledger, or
// null when none was replaced.
Answer restore_local(CommandContext& context, std::string src);

std::vector<Command> backup_commands();

}  // namespace corvane
