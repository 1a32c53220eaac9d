// db_query, db_execute and db_batch: the page's SQL, with positional JSON
// parameters (sql_json.h gives the value mapping). Reads run on a read-only
// connection of the ReaderPool, side by side; writes on the one writing
// connection under the AppState.db lock, in the order they take it. Each
// statement runs in a transaction of its own (a batch's in one), so a read
// sees a write whole or not at all.
//
// Every command answers "locked" with no open ledger, or once a lock or a
// quit has begun (a statement running then stops where it stands), and
// "state poisoned" on a poisoned lock; db_execute and db_batch answer
// "A backup is being restored. Try again in a moment." while a restore runs,
// without touching the database. A command's statements stop after
// kPageStatementTime and a read's answer after kLargestAnswerBytes, each
// with its sentence (statement_limits.h). Database failures answer the
// database's text and leave the connection usable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ledger/ledger_connection.h"
#include "runtime/command.h"

namespace corvane {

inline constexpr const char* kRestoringText = "A backup is being restored. Try again in a moment.";
inline constexpr const char* kExecuteReturnedRowsText = "Execute returned results - did you mean to call query?";

// One statement of a batch: {"sql": text, "params": [...]} (other members
// ignored, params optional) or ["sql", [...]].
struct Stmt {
  std::string sql;
  std::vector<nlohmann::json> params;
};
void from_json(const nlohmann::json& value, Stmt& statement);

// The answer for one write: {"changes", "last_insert_id"} in that order.
struct ExecResult {
  std::uint64_t changes = 0;      // rows changed by the most recent INSERT, UPDATE or DELETE
  std::int64_t last_insert_id = 0;  // the connection's, kept from earlier statements
};
[[nodiscard]] nlohmann::ordered_json to_answer(const ExecResult& result);

// Compiles the first statement of `sql` (uncached), binds `params`, steps it
// once and resets it. A statement that yields a row answers
// kExecuteReturnedRowsText (it has then run up to that row).
[[nodiscard]] std::expected<ExecResult, std::string> execute_statement(LedgerConnection& connection,
                                                                      const std::string& sql,
                                                                      const std::vector<nlohmann::json>& params);

// Rows of the first statement of `sql`, prepared through the statement cache,
// answered as the text read_rows writes. A statement that writes runs on the
// writing connection instead.
Answer db_query(CommandContext& context, std::string sql, std::vector<nlohmann::json> params);
// One statement outside any explicit transaction.
Answer db_execute(CommandContext& context, std::string sql, std::vector<nlohmann::json> params);
// All statements in one deferred transaction: the first failure rolls back
// the whole batch and answers that statement's text.
Answer db_batch(CommandContext& context, std::vector<Stmt> statements);

std::vector<Command> sql_commands();

}  // namespace corvane
