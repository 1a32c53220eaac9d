// LedgerConnection: an open SQLCipher connection to corvane.db, with its
// cache of prepared statements: the writing one owned by AppState.db and the
// read-only ones by AppState.readers, from unlock to lock.
// Closing it (destruction) finalises every statement it still holds.
//
// Thread rules: used by one thread at a time: under the AppState.db lock for
// the writing connection, lent by the ReaderPool for a reader (or, while
// open_ledger builds it, before it is published). The connection is opened
// without SQLite's own mutex, so that is what serialises it. Its statements
// are stopped from any thread through the StatementStops it was given.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstddef>
#include <expected>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace corvane {

struct StatementStops;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

inline constexpr const char* kNoStatementText = "The SQL text holds no statement";
inline constexpr const char* kLedgerLockedText = "locked";

class LedgerConnection {
 public:
  static constexpr std::size_t kStatementCacheCapacity = 16;
  // How long a statement waits for another connection's lock on the file.
  static constexpr int kBusyTimeoutMs = 5000;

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

  // Takes ownership of an open handle, and holds every value its statements
  // make or read to kLargestAnswerBytes.
  explicit LedgerConnection(sqlite3* handle);
  LedgerConnection(const LedgerConnection&) = delete;
  LedgerConnection& operator=(const LedgerConnection&) = delete;
  ~LedgerConnection();

  [[nodiscard]] sqlite3* handle() const { return handle_; }

  // The database's text for the last failure on this connection; or the
  // sentence of the refusal when the authorizer refused the statement, of
  // the stop when a stop ended it (stop_on, PageStatements), or
  // kValueTooLargeText when a value outgrew kLargestAnswerBytes.
  [[nodiscard]] std::string error_text() const;

  // From here on, statements that reach outside the ledger's tables are
  // refused when compiled, before they can run (ledger_authorizer.h).
  void refuse_outside_statements();

  // From here on, every statement stops where it stands once stops.all is
  // raised, the page's (below) once stops.page is, and a wait for another
  // connection's lock on the file (up to the busy time-out of 5,000 ms)
  // ends as soon as either stops it. The failure then answers
  // kLedgerLockedText. REQUIRES: `stops` outlives the connection.
  void stop_on(const StatementStops& stops);

  // While it lives, the connection's statements are the page's: beside the
  // stops above they stop after kPageStatementTime, counted from its
  // making, and that failure answers kPageStatementTooLongText.
  class PageStatements {
   public:
    explicit PageStatements(LedgerConnection& connection);
    PageStatements(const PageStatements&) = delete;
    PageStatements& operator=(const PageStatements&) = delete;
    ~PageStatements();

   private:
    LedgerConnection& connection_;
  };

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

  enum class Stop { kNone, kLocked, kTooLong };

  static int authorize(void* self, int action, const char* first, const char* second, const char* database,
                       const char* trigger);
  static int check_stops(void* self);
  static int wait_while_busy(void* self, int waits_so_far);
  [[nodiscard]] Stop stop_now() const;

  sqlite3* handle_;
  mutable std::string refusal_;  // the sentence of a refusal since the last statement began
  const StatementStops* stops_ = nullptr;
  bool page_ = false;                             // inside PageStatements
  std::chrono::steady_clock::time_point page_deadline_;
  mutable Stop stopped_ = Stop::kNone;            // why the running statement was stopped
  std::list<std::pair<std::string, StatementPtr>> cache_;  // most recently used first
};

}  // namespace corvane
