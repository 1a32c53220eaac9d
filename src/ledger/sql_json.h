// The mapping between JSON values and SQL values used by the SQL commands.
//
// Parameters (by position, the first value to the first placeholder):
//   null -> NULL; true/false -> 1/0; an integer in the signed 64-bit range ->
//   INTEGER; any other number -> REAL (nearest double); a string -> TEXT; an
//   array or object -> TEXT of its compact JSON with object keys sorted.
// Columns: NULL -> null; INTEGER -> integer; REAL -> number, or null when it
//   is infinite or not a number; TEXT -> string with invalid UTF-8 replaced
//   by U+FFFD; BLOB -> standard base64 with "=" padding.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <expected>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace corvane {

// Binds `params` to `statement`. Errors: the database's text when a value
// cannot be bound, or, when the count of values differs from the count of
// placeholders N,
//   "Wrong number of parameters passed to query. Got <reached>, needed <N>"
// where <reached> is the count of values, or N + 1 when there are more.
[[nodiscard]] std::expected<void, std::string> bind_json_params(sqlite3_stmt* statement,
                                                               std::span<const nlohmann::json> params);

// Why read_rows gave no answer: a step failed (the connection's error text
// says why), or the answer outgrew its limit.
enum class RowsFailure { kDatabase, kTooLarge };

// Steps `statement` to its end and answers the JSON text of its rows, each
// an object keyed by column name in ascending byte order of the names (of two
// columns with one name the later wins). Each row is written as it is
// stepped, with no tree built of it. Errors: kDatabase, or kTooLarge as soon
// as the text passes `largest` bytes (whatever was written is dropped, never
// answered as a shorter list; the statement is left part way, for its reset).
[[nodiscard]] std::expected<std::string, RowsFailure> read_rows(sqlite3_stmt* statement, std::size_t largest);

}  // namespace corvane
