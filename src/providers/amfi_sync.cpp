/*
 * Fetches AMFI's NAV file and writes its parsed schemes into mf_schemes. market_amfi_sync runs
 * three steps in order: download_amfi_nav_file tries each host in turn and returns the body as
 * UTF-8, parse_amfi_nav_file turns that text into rows, and upsert_mf_schemes writes the rows
 * through with_ledger. The write runs between a BEGIN and a Transaction guard, so any early return
 * before COMMIT leaves a rollback behind. One prepared statement is reset and rebound for each
 * row.
 */
#include "providers/amfi_sync.h"

#include <sqlite3.h>

#include "ledger/ledger_access.h"
#include "ledger/ledger_connection.h"
#include "net/http_client.h"
#include "providers/http_status_text.h"
#include "util/text.h"

namespace corvane {

namespace {

constexpr const char* kNavFilePath = "/spages/NAVAll.txt";
// The file lists every scheme in a few megabytes; ten times that is no NAV file.
constexpr std::size_t kNavFileLimit = std::size_t{32} << 20;

// ON CONFLICT(code) turns a repeated code into an update of every other column, so the last row
// for a code wins. SQLite accepts this only when code carries a unique constraint or index.
constexpr const char* kUpsertScheme =
    "INSERT INTO mf_schemes(code,name,isin_growth,isin_reinv,nav,nav_date,category) VALUES(?1,?2,?3,?4,?5,?6,?7)\n"
    "     ON CONFLICT(code) DO UPDATE SET name=excluded.name, isin_growth=excluded.isin_growth,\n"
    "     isin_reinv=excluded.isin_reinv, nav=excluded.nav, nav_date=excluded.nav_date, category=excluded.category";

// Rolls back the transaction begun on `connection` unless commit() succeeded.
// A failed COMMIT may have ended the transaction itself; only one still open
// is rolled back.
class Transaction {
 public:
  explicit Transaction(LedgerConnection& connection) : connection_(connection) {}
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  // sqlite3_get_autocommit returns 0 only while a transaction is open. After a COMMIT that ended
  // the transaction itself, it is nonzero, so no stray ROLLBACK is sent.
  ~Transaction() {
    if (!committed_ && sqlite3_get_autocommit(connection_.handle()) == 0) {
      (void)connection_.execute_batch("ROLLBACK");
    }
  }
  [[nodiscard]] std::expected<void, std::string> commit() {
    auto committed = connection_.execute_batch("COMMIT");
    committed_ = committed.has_value();
    return committed;
  }

 private:
  LedgerConnection& connection_;
  bool committed_ = false;
};

void bind_text(sqlite3_stmt* statement, int index, const std::optional<std::string>& text) {
  if (text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding does not depend on the scheme's
    // strings outliving the step.
    sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
  } else {
    sqlite3_bind_null(statement, index);
  }
}

bool write_scheme(sqlite3_stmt* statement, const AmfiScheme& scheme) {
  // A statement that has stepped to SQLITE_DONE must be reset before it can run again. Every
  // parameter is rebound afterwards, so no value carries over from the previous row.
  sqlite3_reset(statement);
  bind_text(statement, 1, scheme.code);
  bind_text(statement, 2, scheme.name);
  bind_text(statement, 3, scheme.isin_growth);
  bind_text(statement, 4, scheme.isin_reinv);
  if (scheme.nav) {
    sqlite3_bind_double(statement, 5, *scheme.nav);
  } else {
    sqlite3_bind_null(statement, 5);
  }
  bind_text(statement, 6, scheme.nav_date);
  bind_text(statement, 7, scheme.category);
  // Any result other than SQLITE_DONE counts as failure, such as a constraint error or a busy
  // database. The caller then reads the message from the connection.
  return sqlite3_step(statement) == SQLITE_DONE;
}

}  // namespace

std::expected<std::string, std::string> download_amfi_nav_file(const Endpoints& endpoints) {
  auto client = build_http_client();
  if (!client) return std::unexpected(client.error());
  std::string last_error;
  // The secondary host is tried only after the primary fails. last_error keeps only the latest
  // failure, so when both hosts fail the message names the secondary's error.
  for (const std::string* host : {&endpoints.amfi_primary, &endpoints.amfi_secondary}) {
    auto response = client->get(*host + kNavFilePath, {}, HttpOptions{.body_limit = kNavFileLimit});
    if (!response) {
      last_error = response.error().message;
    } else if (!response->ok()) {
      last_error = "AMFI returned " + http_status_text(response->status);
    } else {
      // Scheme names end up in JSON answers, which must be valid UTF-8.
      return lossy_utf8(response->body);
    }
  }
  return std::unexpected("Couldn't reach AMFI: " + last_error);
}

std::expected<void, std::string> upsert_mf_schemes(AppState& state, const std::vector<AmfiScheme>& schemes) {
  return with_ledger(state, [&schemes](LedgerConnection& connection) -> std::expected<void, std::string> {
    // BEGIN runs before the guard exists, so a failed BEGIN returns with nothing to roll back.
    // From here on, every return path, including a failed prepare, rolls back unless commit
    // succeeds.
    if (auto begun = connection.execute_batch("BEGIN DEFERRED"); !begun) return begun;
    Transaction transaction(connection);
    auto statement = connection.prepare(kUpsertScheme);
    if (!statement) return std::unexpected(statement.error());
    for (const AmfiScheme& scheme : schemes) {
      if (!write_scheme(statement->get(), scheme)) return std::unexpected(connection.error_text());
    }
    return transaction.commit();
  });
}

Answer market_amfi_sync(CommandContext& context) {
  auto text = download_amfi_nav_file(context.platform.endpoints);
  if (!text) return std::unexpected(text.error());
  std::vector<AmfiScheme> schemes = parse_amfi_nav_file(*text);
  // A file that parses to nothing is reported as an error rather than a count of 0, and the table
  // is left untouched.
  if (schemes.empty()) return std::unexpected(std::string("AMFI file had no schemes; the format may have changed"));
  auto written = upsert_mf_schemes(context.state, schemes);
  if (!written) return std::unexpected(written.error());
  // This is the number of parsed rows, not of table rows: a code that appears twice is counted
  // twice.
  return schemes.size();
}

}  // namespace corvane
