// open_ledger: turns the ledger key into an open, verified, up-to-date
// connection held in AppState, which unlocks the ledger.
//
// The ledger file is a standard SQLCipher 4 database keyed with the raw
// 32-byte key and SQLCipher's default cipher settings: nothing but the key is
// ever set, so any SQLCipher 4 reader given the key can open it.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "crypto/secret_bytes.h"
#include "state/app_state.h"

namespace corvane {

inline constexpr const char* kWrongLedgerKeyText = "Could not open the database with this key";

// Opens (creating when missing) the database at `file`, keys it with `key`,
// verifies the key, and turns on foreign keys and the DELETE journal.
// SQLite's memory is wiped as it is freed (sqlite_heap.h). The
// connection has a 5,000 ms busy time-out, extended result codes and no
// SQLite mutex. Errors: the database's text, or kWrongLedgerKeyText when the
// key does not open the file; a connection that failed is closed.
[[nodiscard]] std::expected<LedgerPtr, std::string> open_ledger_connection(const std::filesystem::path& file,
                                                                         const SecretBytes& key);

// Opens corvane.db in the data folder as above, migrates its schema, opens
// the read-only connections of the ReaderPool beside it, makes every
// connection refuse the statements that reach outside the ledger's tables
// (refuse_outside_statements) and obey AppState.stops (lowered here), stores
// a Google refresh token received while the ledger was locked (its write is
// not checked; the token leaves memory either way), then publishes the
// connection in AppState.db, the readers in AppState.readers, sets
// AppState.unlocked, and puts a copy of the key in AppState.key, one lock
// after the other. A connection or key held before is replaced (the old key
// wiped). Errors: those of open_ledger_connection, of migrate_schema, or
// "state poisoned"; before publishing, AppState is unchanged on failure.
// The caller wipes its own copy of the key.
[[nodiscard]] std::expected<void, std::string> open_ledger(AppState& state, const SecretBytes& key);

}  // namespace corvane
