// LedgerConnection: the open SQLCipher connection to corvane.db, owned by
// AppState.db from unlock to lock, with its cache of prepared statements.
// Closing it (destruction) finalises every statement it still holds.
//
// Thread rules: used only while holding the AppState.db lock (or, while
// open_ledger builds it, before it is published there). The connection is
// opened without SQLite's own mutex, so that lock is what serialises it.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <expected>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace corvane {

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

inline constexpr const char* kNoStatementText = "The SQL text holds no statement";

class LedgerConnection {
 public:
  static constexpr std::size_t kStatementCacheCapacity = 16;

  // A statement lent out by the cache. When it goes away it is reset, its
  // bindings cleared, and it goes back to the cache as the most recently used.
  // REQUIRES: does not outlive the connection.
  class CachedStatement {
   public:
    CachedStatement(CachedStatement&& other) noexcept = default;
    CachedStatement& operator=(CachedStatement&&) = delete;
    ~CachedStatement();
    [[nodiscard]] sqlite3_stmt* get() const { return statement_.get(); }

   private:
    friend class LedgerConnection;
    CachedStatement(LedgerConnection* owner, std::string sql, StatementPtr statement)
        : owner_(owner), sql_(std::move(sql)), statement_(std::move(statement)) {}
    LedgerConnection* owner_;
    std::string sql_;
    StatementPtr statement_;
  };

  // Takes ownership of an open handle.
  explicit LedgerConnection(sqlite3* handle) : handle_(handle) {}
  LedgerConnection(const LedgerConnection&) = delete;
  LedgerConnection& operator=(const LedgerConnection&) = delete;
  ~LedgerConnection();

  [[nodiscard]] sqlite3* handle() const { return handle_; }

  // The database's text for the last failure on this connection, or the
  // sentence of the refusal when the authorizer refused the statement.
  [[nodiscard]] std::string error_text() const;

  // From here on, statements that reach outside the ledger's tables are
  // refused when compiled, before they can run (ledger_authorizer.h).
  void refuse_outside_statements();

  // Compiles the first statement of `sql`; the rest of the text is ignored.
  // Errors: the database's text, or kNoStatementText for a text with no
  // statement in it (empty, blanks or comments only).
  [[nodiscard]] std::expected<StatementPtr, std::string> prepare(std::string_view sql);

  // As prepare(), through the cache of up to kStatementCacheCapacity
  // statements keyed by the exact text; the least recently used one is
  // finalised when a new one would exceed it.
  [[nodiscard]] std::expected<CachedStatement, std::string> prepare_cached(std::string_view sql);

  // Runs every statement of `sql` in order. Error: the database's text.
  [[nodiscard]] std::expected<void, std::string> execute_batch(const std::string& sql);

  // How many statements the cache holds now (lent ones not counted).
  [[nodiscard]] std::size_t cached_statement_count() const { return cache_.size(); }

 private:
  void return_to_cache(std::string sql, StatementPtr statement);

  static int authorize(void* self, int action, const char* first, const char* second, const char* database,
                       const char* trigger);

  sqlite3* handle_;
  mutable std::string refusal_;  // the sentence of a refusal since the last statement began
  std::list<std::pair<std::string, StatementPtr>> cache_;  // most recently used first
};

}  // namespace corvane
