#include "providers/amfi_sync.h"

#include <memory>

#include <sqlite3.h>

#include "lib/ledger_connection.h"
#include "lib/text.h"
#include "net/http_client.h"
#include "providers/http_status_text.h"

namespace corvane {

namespace {

constexpr const char* kNavFilePath = "/spages/NAVAll.txt";

constexpr const char* kUpsertScheme =
    "INSERT INTO mf_schemes(code,name,isin_growth,isin_reinv,nav,nav_date,category) VALUES(?1,?2,?3,?4,?5,?6,?7)\n"
    "     ON CONFLICT(code) DO UPDATE SET name=excluded.name, isin_growth=excluded.isin_growth,\n"
    "     isin_reinv=excluded.isin_reinv, nav=excluded.nav, nav_date=excluded.nav_date, category=excluded.category";

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Rolls the open transaction back unless commit() succeeded.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) {}
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction() {
    if (!committed_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  [[nodiscard]] bool commit() {
    committed_ = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    return committed_;
  }

 private:
  sqlite3* db_;
  bool committed_ = false;
};

std::string database_error(sqlite3* db) { return sqlite3_errmsg(db); }

void bind_text(sqlite3_stmt* statement, int index, const std::optional<std::string>& text) {
  if (text) {
    sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
  } else {
    sqlite3_bind_null(statement, index);
  }
}

bool write_scheme(sqlite3_stmt* statement, const AmfiScheme& scheme) {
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
  return sqlite3_step(statement) == SQLITE_DONE;
}

}  // namespace

std::expected<std::string, std::string> download_amfi_nav_file(const Endpoints& endpoints) {
  auto client = build_http_client();
  if (!client) return std::unexpected(client.error());
  std::string last_error;
  for (const std::string* host : {&endpoints.amfi_primary, &endpoints.amfi_secondary}) {
    auto response = client->get(*host + kNavFilePath);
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
  auto ledger = state.db.lock();
  if (!ledger) return std::unexpected(ledger.error());
  if (!**ledger) return std::unexpected(std::string("locked"));
  sqlite3* db = (**ledger)->handle();

  if (sqlite3_exec(db, "BEGIN DEFERRED", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return std::unexpected(database_error(db));
  }
  Transaction transaction(db);
  sqlite3_stmt* prepared = nullptr;
  if (sqlite3_prepare_v2(db, kUpsertScheme, -1, &prepared, nullptr) != SQLITE_OK) {
    return std::unexpected(database_error(db));
  }
  Statement statement(prepared);
  for (const AmfiScheme& scheme : schemes) {
    if (!write_scheme(statement.get(), scheme)) return std::unexpected(database_error(db));
  }
  if (!transaction.commit()) return std::unexpected(database_error(db));
  return {};
}

Answer market_amfi_sync(CommandContext& context) {
  auto text = download_amfi_nav_file(context.platform.endpoints);
  if (!text) return std::unexpected(text.error());
  std::vector<AmfiScheme> schemes = parse_amfi_nav_file(*text);
  if (schemes.empty()) return std::unexpected(std::string("AMFI file had no schemes; the format may have changed"));
  auto written = upsert_mf_schemes(context.state, schemes);
  if (!written) return std::unexpected(written.error());
  return schemes.size();
}

}  // namespace corvane
