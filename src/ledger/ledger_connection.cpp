#include "ledger/ledger_connection.h"

#include <utility>

#include "ledger/ledger_authorizer.h"
#include "state/app_state.h"

namespace corvane {

LedgerConnection::CachedStatement::~CachedStatement() {
  if (statement_ && owner_ != nullptr) owner_->return_to_cache(std::move(sql_), std::move(statement_));
}

LedgerConnection::~LedgerConnection() {
  cache_.clear();
  sqlite3_close_v2(handle_);
}

std::string LedgerConnection::error_text() const {
  // SQLite words a refusal three ways ("not authorized", "not authorized to
  // use function: ...", "authorization denied"); the refusal's own sentence
  // says what was refused. Taken once, so it never stands for a later failure.
  if (!refusal_.empty()) return std::exchange(refusal_, std::string());
  return sqlite3_errmsg(handle_);
}

void LedgerConnection::refuse_outside_statements() { sqlite3_set_authorizer(handle_, authorize, this); }

int LedgerConnection::authorize(void* self, int action, const char* first, const char* second, const char*,
                                const char*) {
  auto refusal = ledger_refusal(action, first, second);
  if (!refusal) return SQLITE_OK;
  static_cast<LedgerConnection*>(self)->refusal_ = std::move(*refusal);
  return SQLITE_DENY;
}

std::expected<StatementPtr, std::string> LedgerConnection::prepare(std::string_view sql) {
  refusal_.clear();
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    return std::unexpected(error_text());
  }
  if (raw == nullptr) return std::unexpected(std::string(kNoStatementText));
  return StatementPtr(raw);
}

std::expected<LedgerConnection::CachedStatement, std::string> LedgerConnection::prepare_cached(std::string_view sql) {
  refusal_.clear();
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
  sqlite3_reset(statement.get());
  sqlite3_clear_bindings(statement.get());
  // Two lent copies of one text (a query run inside another's rows) keep only
  // one cache entry.
  for (const auto& entry : cache_) {
    if (entry.first == sql) return;
  }
  cache_.emplace_front(std::move(sql), std::move(statement));
  if (cache_.size() > kStatementCacheCapacity) cache_.pop_back();
}

std::expected<void, std::string> LedgerConnection::execute_batch(const std::string& sql) {
  char* message = nullptr;
  refusal_.clear();
  if (sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = !refusal_.empty() || message == nullptr ? error_text() : message;
    sqlite3_free(message);
    return std::unexpected(text);
  }
  return {};
}

void LedgerConnectionDeleter::operator()(LedgerConnection* connection) const { delete connection; }

}  // namespace corvane
