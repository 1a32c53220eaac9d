#include "ledger/open_ledger.h"

#include <sodium.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "crypto/hex.h"
#include "crypto/ledger_key.h"
#include "ledger/ledger_connection.h"
#include "ledger/schema_migration.h"
#include "ledger/settings_keys.h"
#include "ledger/settings_store.h"
#include "ledger/sqlite_heap.h"
#include "runtime/data_folder.h"

namespace corvane {

namespace {

// Enough that the page's largest reads at unlock (the transactions, in four
// parts) leave a connection free for its small ones.
constexpr std::size_t kReaderCount = 6;

// PRAGMA key with SQLCipher's raw-key literal, so SQLCipher uses the key as
// is instead of deriving one from a passphrase. The text holds the key, so
// it is wiped as soon as it has been run.
std::expected<void, std::string> apply_raw_key(LedgerConnection& connection, const SecretBytes& key) {
  std::string statement = "PRAGMA key = \"x'" + to_hex(key.view()) + "'\";";
  auto keyed = connection.execute_batch(statement);
  sodium_memzero(statement.data(), statement.size());
  return keyed;
}

// With a wrong key the first read of the file fails ("file is not a
// database"); any failure here means the key does not belong to the file.
bool key_opens_file(LedgerConnection& connection) {
  auto statement = connection.prepare("SELECT count(*) FROM sqlite_master");
  if (!statement) return false;
  return sqlite3_step(statement->get()) == SQLITE_ROW && sqlite3_column_type(statement->get(), 0) == SQLITE_INTEGER;
}

void save_pending_refresh_token(AppState& state, LedgerConnection& connection) {
  std::optional<std::string> token;
  if (auto pending = state.pending_refresh_token.lock()) token = std::exchange(**pending, std::nullopt);
  if (token) (void)set_setting(connection, kSettingDriveRefreshToken, *token);
}

std::expected<LedgerPtr, std::string> open_keyed(const std::filesystem::path& file, const SecretBytes& key,
                                                 int access) {
  const bool heap_wipes = use_sqlite_heap();
  sqlite3* handle = nullptr;
  const int flags = access | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  const int opened = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
  LedgerPtr connection(new LedgerConnection(handle));
  if (opened != SQLITE_OK) {
    return std::unexpected(handle != nullptr ? connection->error_text() : std::string(sqlite3_errstr(opened)));
  }
  sqlite3_extended_result_codes(handle, 1);
  sqlite3_busy_timeout(handle, LedgerConnection::kBusyTimeoutMs);
  // SQLCipher reports a wrong key on standard error unless told not to; this
  // is a logging switch, not a cipher setting, so the file format is
  // untouched.
  if (auto silenced = connection->execute_batch("PRAGMA cipher_log_level = NONE"); !silenced) {
    return std::unexpected(silenced.error());
  }
  // SQLite's memory (pages, rows, statements) is wiped as it is freed, so the
  // ledger's contents do not stay readable once it locks: by its heap, or
  // where that could not be put in place, by SQLCipher block by block. A
  // switch of the whole library, not of the file: the format is untouched.
  if (!heap_wipes) {
    if (auto wiped = connection->execute_batch("PRAGMA cipher_memory_security = ON"); !wiped) {
      return std::unexpected(wiped.error());
    }
  }
  if (auto keyed = apply_raw_key(*connection, key); !keyed) return std::unexpected(keyed.error());
  if (!key_opens_file(*connection)) return std::unexpected(std::string(kWrongLedgerKeyText));
  if (auto set = connection->execute_batch("PRAGMA foreign_keys = ON"); !set) return std::unexpected(set.error());
  return connection;
}

std::expected<std::vector<LedgerPtr>, std::string> open_readers(const std::filesystem::path& file,
                                                               const SecretBytes& key) {
  std::vector<LedgerPtr> readers;
  for (std::size_t i = 0; i < kReaderCount; ++i) {
    auto reader = open_keyed(file, key, SQLITE_OPEN_READONLY);
    if (!reader) return std::unexpected(reader.error());
    (*reader)->refuse_outside_statements();
    readers.push_back(std::move(*reader));
  }
  return readers;
}

}  // namespace

std::expected<LedgerPtr, std::string> open_ledger_connection(const std::filesystem::path& file,
                                                           const SecretBytes& key) {
  auto connection = open_keyed(file, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (!connection) return connection;
  if (auto set = (*connection)->execute_batch("PRAGMA journal_mode = DELETE"); !set) {
    return std::unexpected(set.error());
  }
  return connection;
}

std::expected<void, std::string> open_ledger(AppState& state, const SecretBytes& key) {
  auto connection = open_ledger_connection(ledger_path(state.data_dir), key);
  if (!connection) return std::unexpected(connection.error());
  if (auto migrated = migrate_schema(**connection); !migrated) return migrated;
  (*connection)->refuse_outside_statements();
  // Opened after the migrations: a reader compiles against the schema it
  // finds when it opens.
  auto readers = open_readers(ledger_path(state.data_dir), key);
  if (!readers) return std::unexpected(readers.error());
  state.stops.page = false;
  state.stops.all = false;
  (*connection)->stop_on(state.stops);
  for (LedgerPtr& reader : *readers) reader->stop_on(state.stops);
  save_pending_refresh_token(state, **connection);
  {
    auto db = state.db.lock();
    if (!db) return std::unexpected(db.error());
    **db = std::move(*connection);
  }
  state.readers.open(std::move(*readers));
  state.unlocked = true;
  auto held_key = state.key.lock();
  if (!held_key) return std::unexpected(held_key.error());
  std::optional<SecretBytes>& slot = **held_key;
  wipe_key(slot);
  slot.emplace(key.view());
  return {};
}

}  // namespace corvane
