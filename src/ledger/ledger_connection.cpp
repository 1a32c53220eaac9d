/*
 * Wraps one SQLite handle with three callbacks that all receive `this`: an authorizer, a progress
 * handler and a busy handler. Each entry point (prepare, prepare_cached, execute_batch) clears
 * refusal_ and stopped_ before it runs, so the callbacks record only the current statement's
 * cause. error_text then reads and clears that cause to choose its message. Cached statements
 * leave the list while lent and come back through CachedStatement's destructor.
 */
#include "ledger/ledger_connection.h"

#include <utility>

#include "ledger/ledger_authorizer.h"
#include "ledger/statement_limits.h"
#include "state/app_state.h"

namespace corvane {

namespace {

// Sleep between busy retries; with kBusyTimeoutMs at 5000, a wait gives up once waits_so_far
// reaches 2500.
constexpr int kBusyStepMs = 2;
// Virtual machine steps between two looks at the stops: a few microseconds
// of work, so a stop lands at once, and a cost too small to measure.
constexpr int kStepsBetweenStopChecks = 1000;

}  // namespace

LedgerConnection::LedgerConnection(sqlite3* handle) : handle_(handle) {
  // A value longer than this cap fails with SQLITE_TOOBIG, which error_text turns into
  // kValueTooLargeText; the null check covers an open that produced no handle.
  if (handle_ != nullptr) sqlite3_limit(handle_, SQLITE_LIMIT_LENGTH, static_cast<int>(kLargestAnswerBytes));
}

LedgerConnection::CachedStatement::~CachedStatement() {
  // A moved-from CachedStatement holds a null statement_, so only the live copy goes back to the
  // cache.
  if (statement_ && owner_ != nullptr) owner_->return_to_cache(std::move(sql_), std::move(statement_));
}

LedgerConnection::~LedgerConnection() {
  // Finalises every cached statement first, so sqlite3_close_v2 closes the handle at once instead
  // of waiting on them.
  cache_.clear();
  sqlite3_close_v2(handle_);
}

std::string LedgerConnection::error_text() const {
  // SQLite words a refusal three ways ("not authorized", "not authorized to
  // use function: ...", "authorization denied"); the refusal's own sentence
  // says what was refused. Taken once, so it never stands for a later failure.
  if (!refusal_.empty()) return std::exchange(refusal_, std::string());
  // The stop reason is also taken once, so a later plain failure gets SQLite's own text.
  switch (std::exchange(stopped_, Stop::kNone)) {
    case Stop::kLocked:
      return kLedgerLockedText;
    case Stop::kTooLong:
      return kPageStatementTooLongText;
    case Stop::kNone:
      break;
  }
  if (sqlite3_errcode(handle_) == SQLITE_TOOBIG) return kValueTooLargeText;
  return sqlite3_errmsg(handle_);
}

void LedgerConnection::refuse_outside_statements() { sqlite3_set_authorizer(handle_, authorize, this); }

void LedgerConnection::stop_on(const StatementStops& stops) {
  stops_ = &stops;
  // The busy handler replaces the time-out set with sqlite3_busy_timeout, so wait_while_busy
  // enforces kBusyTimeoutMs itself; a nonzero return from check_stops interrupts the statement.
  sqlite3_progress_handler(handle_, kStepsBetweenStopChecks, check_stops, this);
  sqlite3_busy_handler(handle_, wait_while_busy, this);
}

LedgerConnection::PageStatements::PageStatements(LedgerConnection& connection) : connection_(connection) {
  connection_.page_ = true;
  connection_.page_deadline_ = std::chrono::steady_clock::now() + kPageStatementTime;
}

LedgerConnection::PageStatements::~PageStatements() { connection_.page_ = false; }

LedgerConnection::Stop LedgerConnection::stop_now() const {
  if (stops_ == nullptr) return Stop::kNone;
  // The global stop is checked before page_, so it ends every statement; the page stop and the
  // deadline apply only inside PageStatements.
  if (stops_->all.load(std::memory_order_relaxed)) return Stop::kLocked;
  if (!page_) return Stop::kNone;
  if (stops_->page.load(std::memory_order_relaxed)) return Stop::kLocked;
  if (std::chrono::steady_clock::now() > page_deadline_) return Stop::kTooLong;
  return Stop::kNone;
}

int LedgerConnection::check_stops(void* self) {
  auto* connection = static_cast<LedgerConnection*>(self);
  // The reason is kept so error_text can answer it in place of SQLite's interrupt message.
  connection->stopped_ = connection->stop_now();
  return connection->stopped_ != Stop::kNone ? 1 : 0;
}

int LedgerConnection::wait_while_busy(void* self, int waits_so_far) {
  auto* connection = static_cast<LedgerConnection*>(self);
  connection->stopped_ = connection->stop_now();
  // Returning 0 makes SQLite give up with SQLITE_BUSY, for example at waits_so_far 2500 (2500 × 2
  // ms ≥ 5000).
  if (connection->stopped_ != Stop::kNone || waits_so_far * kBusyStepMs >= kBusyTimeoutMs) return 0;
  sqlite3_sleep(kBusyStepMs);
  return 1;
}

int LedgerConnection::authorize(void* self, int action, const char* first, const char* second, const char*,
                                const char*) {
  // Only the action and the two texts decide; the database and trigger names are ignored.
  auto refusal = ledger_refusal(action, first, second);
  if (!refusal) return SQLITE_OK;
  static_cast<LedgerConnection*>(self)->refusal_ = std::move(*refusal);
  return SQLITE_DENY;
}

std::expected<StatementPtr, std::string> LedgerConnection::prepare(std::string_view sql) {
  refusal_.clear();
  stopped_ = Stop::kNone;
  sqlite3_stmt* raw = nullptr;
  // The size is passed, so the view need not end in a NUL; finalising a null raw does nothing.
  if (sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    return std::unexpected(error_text());
  }
  // SQLITE_OK with no statement means the text held only blanks or comments.
  if (raw == nullptr) return std::unexpected(std::string(kNoStatementText));
  return StatementPtr(raw);
}

std::expected<LedgerConnection::CachedStatement, std::string> LedgerConnection::prepare_cached(std::string_view sql) {
  refusal_.clear();
  stopped_ = Stop::kNone;
  // A found entry is moved out and erased, so a second request for the same text while it is lent
  // prepares a fresh statement.
  for (auto it = cache_.begin(); it != cache_.end(); ++it) {
    if (it->first == sql) {
      CachedStatement lent(this, std::move(it->first), std::move(it->second));
      cache_.erase(it);
      return lent;
    }
  }
  auto statement = prepare(sql);
  if (!statement) return std::unexpected(statement.error());
  return CachedStatement(this, std::string(sql), std::move(*statement));
}

void LedgerConnection::return_to_cache(std::string sql, StatementPtr statement) {
  // Reset and unbound, so the next borrower starts from the first row with no old values.
  sqlite3_reset(statement.get());
  sqlite3_clear_bindings(statement.get());
  // Two lent copies of one text (a query run inside another's rows) keep only
  // one cache entry.
  for (const auto& entry : cache_) {
    // The duplicate is dropped here and finalised with `statement`.
    if (entry.first == sql) return;
  }
  cache_.emplace_front(std::move(sql), std::move(statement));
  // A 17th entry makes the size 17 > 16, and the back (least recently used) entry is finalised.
  if (cache_.size() > kStatementCacheCapacity) cache_.pop_back();
}

std::expected<void, std::string> LedgerConnection::execute_batch(const std::string& sql) {
  char* message = nullptr;
  refusal_.clear();
  stopped_ = Stop::kNone;
  if (sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // sqlite3_exec's message would be SQLite's generic text, so error_text answers whenever a
    // callback recorded a cause or no message came back.
    std::string text = !refusal_.empty() || stopped_ != Stop::kNone || message == nullptr ? error_text() : message;
    sqlite3_free(message);
    return std::unexpected(text);
  }
  return {};
}

void LedgerConnectionDeleter::operator()(LedgerConnection* connection) const { delete connection; }

}  // namespace corvane
