/*
 * Carries the page's SQL commands to the ledger. db_query first tries a borrowed read-only
 * connection through read_on_reader, then falls back to the writing connection when borrowing
 * gives none or the statement would write. db_execute and db_batch go straight to the writing
 * connection through with_page_ledger, which checks the page stop flag under the lock and holds
 * PageStatements while the work runs. execute_statement and run_batch do the single-step writes,
 * and read_on streams rows through read_rows. roll_back_if_open ends any transaction still open
 * after a failure or on a reader.
 */
#include "ledger/sql_commands.h"

#include "ledger/ledger_access.h"
#include "ledger/sql_json.h"
#include "ledger/statement_limits.h"

namespace corvane {

namespace {

bool restoring(const AppState& state) { return state.restoring.load(); }

// Runs `work` on the writing connection as the page's statements, unless a
// lock or a quit has begun.
template <typename Work>
Answer with_page_ledger(AppState& state, Work&& work) {
  return with_ledger(state, [&](LedgerConnection& connection) -> Answer {
    // Checked again once the lock is held, because a lock or quit may have begun while this call
    // waited for it.
    if (state.stops.page.load()) return std::unexpected(std::string(kLedgerLockedText));
    // PageStatements lives until work returns, so it spans every statement that work runs.
    LedgerConnection::PageStatements page(connection);
    return work(connection);
  });
}

// The rows of `sql` on `connection`, or none when `reader` and the statement
// would write, which a read-only connection cannot do.
std::optional<Answer> read_on(LedgerConnection& connection, const std::string& sql,
                              const std::vector<nlohmann::json>& params, bool reader) {
  auto statement = connection.prepare_cached(sql);
  if (!statement) return std::unexpected(statement.error());
  // A writing statement is turned away before any parameter is bound; the none answer makes
  // db_query run it again on the writing connection.
  if (reader && sqlite3_stmt_readonly(statement->get()) == 0) return std::nullopt;
  if (auto bound = bind_json_params(statement->get(), params); !bound) return std::unexpected(bound.error());
  auto rows = read_rows(statement->get(), kLargestAnswerBytes);
  if (!rows) {
    return std::unexpected(rows.error() == RowsFailure::kTooLarge ? std::string(kAnswerTooLargeText)
                                                                  : connection.error_text());
  }
  return JsonText(std::move(*rows));
}

void roll_back_if_open(LedgerConnection& connection) {
  if (sqlite3_get_autocommit(connection.handle()) == 0) (void)connection.execute_batch("ROLLBACK");
}

std::optional<Answer> read_on_reader(AppState& state, const std::string& sql,
                                     const std::vector<nlohmann::json>& params) {
  auto reader = state.readers.borrow();
  // When borrow gives none, the query falls through to the writing connection.
  if (!reader) return std::nullopt;
  std::optional<Answer> answer;
  {
    // The inner scope ends PageStatements before the rollback below runs.
    LedgerConnection::PageStatements page(reader->connection());
    answer = read_on(reader->connection(), sql, params, true);
  }
  // A reader serves reads one after another, so none may keep a transaction
  // (a BEGIN sent as a query) and with it a hold on the file that would keep
  // every write from committing.
  roll_back_if_open(reader->connection());
  return answer;
}

Answer run_batch(LedgerConnection& connection, const std::vector<Stmt>& statements) {
  // A deferred BEGIN takes no write lock until the first statement writes, so a batch of reads
  // holds nothing exclusive.
  if (auto begun = connection.execute_batch("BEGIN DEFERRED"); !begun) return std::unexpected(begun.error());
  nlohmann::ordered_json results = nlohmann::ordered_json::array();
  for (const Stmt& statement : statements) {
    auto result = execute_statement(connection, statement.sql, statement.params);
    if (!result) {
      // The first failing statement rolls back every earlier statement of the batch, and the
      // partial results are discarded.
      roll_back_if_open(connection);
      return std::unexpected(result.error());
    }
    // Results keep statement order: two inserts give two {"changes","last_insert_id"} objects, the
    // first for the first insert.
    results.push_back(to_answer(*result));
  }
  if (auto committed = connection.execute_batch("COMMIT"); !committed) {
    roll_back_if_open(connection);
    return std::unexpected(committed.error());
  }
  return results;
}

}  // namespace

void from_json(const nlohmann::json& value, Stmt& statement) {
  if (value.is_array()) {
    if (value.size() != 2) {
      // ["SELECT 1"] alone, for example, throws with 501 and "found 1".
      throw nlohmann::json::other_error::create(
          501, "a statement as an array needs 2 elements, found " + std::to_string(value.size()), &value);
    }
    statement.sql = value[0].get<std::string>();
    statement.params = value[1].get<std::vector<nlohmann::json>>();
    return;
  }
  statement.sql = value.at("sql").get<std::string>();
  auto params = value.find("params");
  // Without a params member the statement gets no values, so any placeholder in it then fails
  // binding with a count error.
  statement.params = params != value.end() ? params->get<std::vector<nlohmann::json>>() : std::vector<nlohmann::json>{};
}

nlohmann::ordered_json to_answer(const ExecResult& result) {
  nlohmann::ordered_json answer;
  answer["changes"] = result.changes;
  answer["last_insert_id"] = result.last_insert_id;
  return answer;
}

std::expected<ExecResult, std::string> execute_statement(LedgerConnection& connection, const std::string& sql,
                                                        const std::vector<nlohmann::json>& params) {
  auto statement = connection.prepare(sql);
  if (!statement) return std::unexpected(statement.error());
  if (auto bound = bind_json_params(statement->get(), params); !bound) return std::unexpected(bound.error());
  const int stepped = sqlite3_step(statement->get());
  // A statement that yields a row is answered as an error, so rows are never silently dropped.
  if (stepped == SQLITE_ROW) return std::unexpected(std::string(kExecuteReturnedRowsText));
  if (stepped != SQLITE_DONE) return std::unexpected(connection.error_text());
  // last_insert_id is the connection's most recent rowid; a statement that inserts nothing answers
  // the value left by an earlier one.
  return ExecResult{static_cast<std::uint64_t>(sqlite3_changes64(connection.handle())),
                    sqlite3_last_insert_rowid(connection.handle())};
}

Answer db_query(CommandContext& context, std::string sql, std::vector<nlohmann::json> params) {
  AppState& state = context.state;
  // Checked here because the reader path below takes no AppState.db lock and so never passes
  // through with_page_ledger.
  if (state.stops.page.load()) return std::unexpected(std::string(kLedgerLockedText));
  if (auto answer = read_on_reader(state, sql, params)) return std::move(*answer);
  // A statement that writes, or a ledger open without readers.
  return with_page_ledger(state, [&](LedgerConnection& connection) -> Answer {
    // read_on answers none only when reader is true, so with false this dereference always holds
    // an answer.
    return *read_on(connection, sql, params, false);
  });
}

Answer db_execute(CommandContext& context, std::string sql, std::vector<nlohmann::json> params) {
  // A running restore is answered before with_page_ledger, so the lock is never taken.
  if (restoring(context.state)) return std::unexpected(std::string(kRestoringText));
  return with_page_ledger(context.state, [&](LedgerConnection& connection) -> Answer {
    auto result = execute_statement(connection, sql, params);
    if (!result) return std::unexpected(result.error());
    return to_answer(*result);
  });
}

Answer db_batch(CommandContext& context, std::vector<Stmt> statements) {
  if (restoring(context.state)) return std::unexpected(std::string(kRestoringText));
  return with_page_ledger(context.state,
                          [&](LedgerConnection& connection) -> Answer { return run_batch(connection, statements); });
}

// Each command lists its JSON argument names in the order its handler takes them after the
// context.
std::vector<Command> sql_commands() {
  return {
      make_command("db_query", {"sql", "params"}, db_query),
      make_command("db_execute", {"sql", "params"}, db_execute),
      make_command("db_batch", {"statements"}, db_batch),
  };
}

}  // namespace corvane
