// Bringing a ledger's schema up to date with the embedded migration scripts
// (migrations/*.sql). Script n (counting from 1) brings the schema to version
// n; the version is the database's PRAGMA user_version.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "ledger/ledger_connection.h"

namespace corvane {

// The scripts in order.
[[nodiscard]] std::span<const std::string_view> migration_scripts();

// The version of a current ledger: the number of scripts.
[[nodiscard]] std::int64_t current_schema_version();

// The ledger's PRAGMA user_version. Error: the database's text.
[[nodiscard]] std::expected<std::int64_t, std::string> read_schema_version(LedgerConnection& connection);

// Runs every script above the ledger's version, each with its version number
// in one deferred transaction of its own, so a script and its number land
// together or not at all. A ledger at the current version or a later one
// runs nothing. Scripts run with foreign keys off, so that rebuilding a
// table others refer to deletes nothing; they are on again afterwards, also
// after a failure. Errors: "migration <n>: <database text>" for a failed script,
// the database's text for the version read, BEGIN, the version pragma or
// COMMIT; scripts committed before the failure stay.
[[nodiscard]] std::expected<void, std::string> migrate_schema(LedgerConnection& connection);

}  // namespace corvane
