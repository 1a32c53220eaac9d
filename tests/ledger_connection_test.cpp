#include <gtest/gtest.h>

#include <string>

#include "ledger/ledger_access.h"
#include "ledger/ledger_connection.h"
#include "support/dispatch.h"
#include "support/ledger_fixture.h"

namespace corvane {
namespace {

using testing::call_command;
using testing::LedgerFixture;

std::size_t cached_count(LedgerFixture& fixture) {
  return with_ledger(fixture.state(), [](LedgerConnection& c) -> std::expected<std::size_t, std::string> {
           return c.cached_statement_count();
         }).value();
}

// The page's queries run on the read-only connections. One after another
// they are served by the same one (the pool lends the connection given back
// last), which is the connection borrowed next.
std::size_t reader_cached_count(LedgerFixture& fixture) {
  auto reader = fixture.state().readers.borrow();
  EXPECT_TRUE(reader.has_value());
  return reader ? reader->connection().cached_statement_count() : 0;
}

testing::Reply query(LedgerFixture& fixture, const std::string& sql, nlohmann::json params = nlohmann::json::array()) {
  return call_command(fixture.app(), "db_query", {{"sql", sql}, {"params", std::move(params)}});
}

TEST(StatementCache, KeepsTheSixteenMostRecentQueries) {
  LedgerFixture fixture(LedgerFixture::Kdf::kCheap);
  ASSERT_TRUE(query(fixture, "SELECT 0").has_value());
  ASSERT_TRUE(query(fixture, "SELECT 0").has_value());
  EXPECT_EQ(reader_cached_count(fixture), 1u);
  for (int i = 1; i <= 20; ++i) ASSERT_TRUE(query(fixture, "SELECT " + std::to_string(i)).has_value());
  EXPECT_EQ(reader_cached_count(fixture), LedgerConnection::kStatementCacheCapacity);
  // Writes are compiled every time and never cached.
  const std::size_t writer_cached = cached_count(fixture);
  ASSERT_TRUE(call_command(fixture.app(), "db_execute", {{"sql", "CREATE TABLE t(v)"}, {"params", nlohmann::json::array()}}));
  EXPECT_EQ(cached_count(fixture), writer_cached);
}

TEST(StatementCache, AReusedStatementStartsFresh) {
  LedgerFixture fixture(LedgerFixture::Kdf::kCheap);
  fixture.execute("CREATE TABLE t(v)");
  fixture.execute("INSERT INTO t VALUES (1), (2), (3)");
  const std::string sql = "SELECT v FROM t WHERE v >= ?1 ORDER BY v";
  EXPECT_EQ(query(fixture, sql, {2})->dump(), R"([{"v":2},{"v":3}])");
  // The earlier binding is gone: a missing value is a count error, not a
  // silent reuse of 2.
  EXPECT_EQ(query(fixture, sql).error(), "Wrong number of parameters passed to query. Got 0, needed 1");
  EXPECT_EQ(query(fixture, sql, {3})->dump(), R"([{"v":3}])");
  // A cached statement follows schema changes.
  fixture.execute("ALTER TABLE t ADD COLUMN w DEFAULT 'x'");
  EXPECT_EQ(query(fixture, "SELECT * FROM t WHERE v = ?1", {1})->dump(), R"([{"v":1,"w":"x"}])");
  fixture.execute("ALTER TABLE t ADD COLUMN a DEFAULT 'y'");
  EXPECT_EQ(query(fixture, "SELECT * FROM t WHERE v = ?1", {1})->dump(), R"([{"a":"y","v":1,"w":"x"}])");
}

TEST(StatementCache, GoesWithTheConnectionAtLock) {
  LedgerFixture fixture(LedgerFixture::Kdf::kCheap);
  ASSERT_TRUE(query(fixture, "SELECT 1").has_value());
  ASSERT_TRUE(call_command(fixture.app(), "vault_lock").has_value());
  ASSERT_TRUE(call_command(fixture.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}}).has_value());
  EXPECT_EQ(reader_cached_count(fixture), 0u);
}

}  // namespace
}  // namespace corvane
