// A statement that would never end, on a reader and on the writing
// connection: status still answers while it runs, a lock and a quit stop it
// where it stands, and without either the time limit does.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include "ledger/ledger_access.h"
#include "ledger/statement_limits.h"
#include "state/app_state.h"
#include "support/dispatch.h"
#include "support/ledger_fixture.h"

namespace corvane {
namespace {

using nlohmann::json;
using testing::call_command;
using testing::LedgerFixture;
using testing::Reply;

// Counts for ever: only a stop ends it.
constexpr const char* kNeverEnding =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) AS c FROM n";

// Far longer than any stop takes: a statement still running then was not
// stopped.
constexpr auto kGenerousWait = std::chrono::seconds(30);

json args(const std::string& sql) { return {{"sql", sql}, {"params", json::array()}}; }

enum class Stop { kLock, kQuit };

struct StopCase {
  const char* name;
  const char* command;  // db_query runs on a reader, db_execute on the writing connection
  Stop stop;
};

class NeverEndingStatement : public ::testing::TestWithParam<StopCase> {};

bool unlocked(App& app) { return call_command(app, "vault_status")->at("unlocked").get<bool>(); }

TEST_P(NeverEndingStatement, IsStoppedAndStatusAnswersMeanwhile) {
  const StopCase& row = GetParam();
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  ledger.execute("INSERT INTO members(name) VALUES ('Asha Rao')");
  App& app = ledger.app();

  std::future<Reply> running =
      std::async(std::launch::async, [&app, &row] { return call_command(app, row.command, args(kNeverEnding)); });
  // Long enough that the statement is under way; nothing below depends on it
  // being short.
  ASSERT_EQ(running.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);

  EXPECT_TRUE(unlocked(app)) << "status does not wait for the statement";
  EXPECT_EQ(ledger.query("SELECT name FROM members").dump(), R"([{"name":"Asha Rao"}])")
      << "a small read runs beside the statement";
  ASSERT_EQ(running.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
      << "the statement was still running while the others answered";

  if (row.stop == Stop::kLock) {
    auto locked = call_command(app, "vault_lock");
    ASSERT_TRUE(locked.has_value()) << locked.error();
  } else {
    EXPECT_TRUE(app.quit());
  }
  ASSERT_EQ(running.wait_for(kGenerousWait), std::future_status::ready);
  Reply stopped = running.get();
  ASSERT_FALSE(stopped.has_value()) << stopped->dump();
  EXPECT_EQ(stopped.error(), "locked") << "stopped by the lock or the quit, not by the time limit";

  if (row.stop == Stop::kLock) {
    EXPECT_FALSE(unlocked(app));
    EXPECT_EQ(ledger.state().readers.size(), 0u) << "the readers are closed";
    EXPECT_FALSE(**ledger.state().db.lock());
    auto reopened = call_command(app, "vault_unlock", {{"password", LedgerFixture::kPassword}});
    ASSERT_TRUE(reopened.has_value()) << reopened.error();
    EXPECT_EQ(ledger.query("SELECT count(*) AS n FROM members").dump(), R"([{"n":1}])")
        << "the next unlock reads again";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, NeverEndingStatement,
                         ::testing::Values(StopCase{"ReadStoppedByALock", "db_query", Stop::kLock},
                                           StopCase{"WriteStoppedByALock", "db_execute", Stop::kLock},
                                           StopCase{"ReadStoppedByAQuit", "db_query", Stop::kQuit},
                                           StopCase{"WriteStoppedByAQuit", "db_execute", Stop::kQuit}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST(NeverEndingStatement, ThatWritesIsStoppedByTheTimeLimitAndChangesNothing) {
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  auto batch = call_command(
      ledger.app(), "db_batch",
      {{"statements",
        json::array({args("INSERT INTO members(name) VALUES ('Asha Rao')"),
                     args("INSERT INTO notes(kind, title, body) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
                          "i + 1 FROM n) SELECT 'general', 'n' || i, '' FROM n")})}});
  ASSERT_FALSE(batch.has_value()) << batch->dump();
  EXPECT_EQ(batch.error(), kPageStatementTooLongText);
  EXPECT_EQ(ledger.query("SELECT (SELECT count(*) FROM members) AS m, (SELECT count(*) FROM notes) AS n").dump(),
            R"([{"m":0,"n":0}])");
}

TEST(NeverEndingStatement, ThatReadsIsStoppedByTheTimeLimitAndTheReaderServesAgain) {
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  auto read = call_command(ledger.app(), "db_query", args(kNeverEnding));
  ASSERT_FALSE(read.has_value()) << read->dump();
  EXPECT_EQ(read.error(), kPageStatementTooLongText);
  // Every reader in turn, the stopped one among them.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ledger.query("SELECT 1 AS v").dump(), R"([{"v":1}])");
  ledger.execute("INSERT INTO members(name) VALUES ('Asha Rao')");
}

TEST(NeverEndingStatement, OfTheAppsOwnIsNotTimeLimited) {
  // The limit is the page's: a backup's own statements may run as long as
  // they need. One longer than the limit, on the writing connection.
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  AppState& state = ledger.state();
  auto counted = with_ledger(state, [](LedgerConnection& connection) -> std::expected<std::int64_t, std::string> {
    auto statement = connection.prepare(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n");
    if (!statement) return std::unexpected(statement.error());
    const auto until = std::chrono::steady_clock::now() + kPageStatementTime + std::chrono::milliseconds(500);
    std::int64_t rows = 0;
    while (std::chrono::steady_clock::now() < until) {
      if (sqlite3_step(statement->get()) != SQLITE_ROW) return std::unexpected(connection.error_text());
      ++rows;
    }
    return rows;
  });
  ASSERT_TRUE(counted.has_value()) << counted.error();
  EXPECT_GT(*counted, 0);
}

// A BEGIN sent as a query must not leave its reader inside a transaction:
// the reader's next read would then hold the file, and every write would
// wait for it until the busy time-out.
TEST(Readers, KeepNoTransactionOpen) {
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  EXPECT_EQ(ledger.query("BEGIN").dump(), "[]");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ledger.query("SELECT count(*) AS n FROM members").dump(), R"([{"n":0}])");
  // Throws "database is locked" if a reader still held the file.
  ledger.execute("INSERT INTO members(name) VALUES ('Asha Rao')");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ledger.query("SELECT count(*) AS n FROM members").dump(), R"([{"n":1}])");
}

}  // namespace
}  // namespace corvane
