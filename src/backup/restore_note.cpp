/*
 * Carries a restore's note through its life. write_restore_note stores it as compact JSON in the
 * staging folder, so that it moves in with the ledger. At unlock, check_restored_ledger reads it
 * back and, when the ledger will not open or fails quick_check, sets the restored items aside and
 * moves back the folder it names, as one step. Once the ledger has opened, settle_restored_ledger
 * copies the backup's date into the settings and deletes the note.
 */
#include "backup/restore_note.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backup/rfc3339_reading.h"
#include "backup/set_aside.h"
#include "ledger/ledger_access.h"
#include "ledger/open_ledger.h"
#include "ledger/settings_keys.h"
#include "ledger/settings_store.h"
#include "runtime/data_folder.h"
#include "util/private_file.h"

namespace corvane {

namespace fs = std::filesystem;

namespace {

// A folder named in a note must lie inside the data folder: the note is
// read back from disk, and a move must never reach anything else.
bool stays_inside(const fs::path& relative) {
  // Any ".." or "." part is refused, not only a leading one, so "backups/../x" fails as well as
  // "..".
  if (relative.empty() || relative.is_absolute()) return false;
  for (const auto& part : relative) {
    if (part == ".." || part == ".") return false;
  }
  return true;
}

std::optional<std::string> text_member(const nlohmann::json& record, const char* key) {
  auto found = record.find(key);
  if (found == record.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// The note in the data folder; none when there is none. A note that does not
// read still marks a restored ledger, one with no folder and no date.
std::optional<RestoreNote> read_restore_note(const fs::path& data_dir) {
  auto bytes = read_whole_file(data_dir / kRestoreNoteName);
  if (!bytes) return std::nullopt;
  RestoreNote note;
  // Parsing without exceptions turns bad bytes into a value that is not an object, so a broken
  // note still counts as a restore, with no folder and no date.
  const nlohmann::json record = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, /*allow_exceptions=*/false);
  if (!record.is_object()) return note;
  // A "replaced" that is not a string or would leave the data folder is dropped, so nothing is put
  // back from it.
  if (auto replaced = text_member(record, "replaced"); replaced && stays_inside(*replaced)) note.replaced = *replaced;
  note.backup_made = text_member(record, "backup_made");
  return note;
}

// Whether the ledger file opens with `key` and every page of it reads.
bool ledger_reads_whole(const fs::path& file, const SecretBytes& key) {
  auto connection = open_ledger_connection(file, key);
  if (!connection) return false;
  auto statement = (*connection)->prepare("PRAGMA quick_check");
  if (!statement) return false;
  sqlite3_stmt* check = statement->get();
  // quick_check answers one row per problem, so the ledger passes only with exactly one row
  // reading "ok" followed by the end of the results.
  if (sqlite3_step(check) != SQLITE_ROW) return false;
  const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  return first != nullptr && std::string_view(first) == "ok" && sqlite3_step(check) == SQLITE_DONE;
}

}  // namespace

std::expected<void, std::string> write_restore_note(const fs::path& folder, const RestoreNote& note) {
  nlohmann::ordered_json record;
  record["replaced"] = note.replaced ? nlohmann::ordered_json(note.replaced->string()) : nullptr;
  record["backup_made"] = note.backup_made ? nlohmann::ordered_json(*note.backup_made) : nullptr;
  const std::string text = record.dump();
  const fs::path path = folder / kRestoreNoteName;
  if (auto written = write_private_file(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
      !written) {
    return written;
  }
  return flush_to_disk(path);
}

std::expected<void, std::string> check_restored_ledger(AppState& state, const Clock& clock, const SecretBytes& key) {
  const std::optional<RestoreNote> note = read_restore_note(state.data_dir);
  // With no note, or with a ledger that reads whole, nothing moves here, and the note stays for
  // settle_restored_ledger.
  if (!note || ledger_reads_whole(ledger_path(state.data_dir), key)) return {};

  const auto failed = [](const std::string& why) {
    return std::unexpected("That backup could not be read, and it could not be set aside (" + why + ").");
  };
  auto unreadable = make_setaside_dir(state.data_dir, "unreadable-backup", clock);
  if (!unreadable) return failed(unreadable.error());
  std::vector<LedgerMove> put_back;
  // set_aside_moves is called with its folders swapped, so it lists the replaced folder's items
  // that exist, each moving back into the data folder.
  if (note->replaced) put_back = set_aside_moves(state.data_dir / *note->replaced, state.data_dir);
  // The restored items, note included, leave the data folder before the put-back moves the old
  // ones in under the same names.
  if (auto moved = set_aside_ledger(state, *unreadable, put_back); !moved) {
    ::rmdir(unreadable->c_str());
    return failed(moved.error());
  }
  // Emptied by the put-back; a folder with anything else in it stays.
  if (note->replaced) ::rmdir((state.data_dir / *note->replaced).c_str());
  // Even when every move succeeds, the answer is an error, and its text tells the user which state
  // the data folder is now in.
  return std::unexpected(std::string(put_back.empty() ? kBackupUnreadableSetAsideText : kBackupUnreadablePutBackText));
}

void settle_restored_ledger(AppState& state) {
  const std::optional<RestoreNote> note = read_restore_note(state.data_dir);
  if (!note) return;
  // A date that does not read records nothing, but the note is still removed.
  const std::optional<std::int64_t> made = note->backup_made ? read_rfc3339_unix(*note->backup_made) : std::nullopt;
  if (made) {
    auto recorded = with_ledger(state, [&](LedgerConnection& connection) -> std::expected<void, std::string> {
      const std::optional<std::string> own = get_setting(connection, kSettingLastBackupAt);
      const std::optional<std::int64_t> own_time = own ? read_rfc3339_unix(*own) : std::nullopt;
      // A time in the ledger at or after the backup's own time is kept.
      if (own_time && *own_time >= *made) return {};
      auto stored = set_setting(connection, kSettingLastBackupAt, *note->backup_made);
      if (!stored) return std::unexpected(stored.error());
      return {};
    });
    // When the ledger could not be reached or written, the note stays, so the next unlock tries
    // again.
    if (!recorded) return;
  }
  ::unlink((state.data_dir / kRestoreNoteName).c_str());
  (void)flush_to_disk(state.data_dir);
}

}  // namespace corvane
