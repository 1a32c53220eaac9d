// The read-only connections: lending and closing, and what reads on them see
// while writes run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ledger/ledger_connection.h"
#include "state/reader_pool.h"
#include "support/dispatch.h"
#include "support/ledger_fixture.h"

namespace corvane {
namespace {

using nlohmann::json;
using testing::call_command;
using testing::LedgerFixture;

// How long a check waits before deciding that a call is still blocked. Here a timeout is the
// result the test wants, so a larger value only makes the test slower.
constexpr auto kStillWaiting = std::chrono::milliseconds(100);

// A connection object with no database behind it: the pool only holds it.
LedgerPtr stand_in() { return LedgerPtr(new LedgerConnection(nullptr)); }

TEST(ReaderPool, LendsEachConnectionOnceAndCloseWaitsForTheLentOnes) {
  ReaderPool pool;
  // Borrowing from a pool that was never opened returns an empty optional at once; it does not
  // wait for a connection.
  EXPECT_FALSE(pool.borrow().has_value()) << "never opened";
  std::vector<LedgerPtr> readers;
  readers.push_back(stand_in());
  readers.push_back(stand_in());
  pool.open(std::move(readers));
  EXPECT_EQ(pool.size(), 2u);

  std::optional<ReaderPool::Lent> first = pool.borrow();
  std::optional<ReaderPool::Lent> second = pool.borrow();
  ASSERT_TRUE(first && second);
  // The two Lent handles are compared by the address of their connections, so the same connection
  // lent twice would fail here.
  EXPECT_NE(&first->connection(), &second->connection());

  // The third borrow runs on its own thread because it has to block while both connections are
  // out.
  auto third = std::async(std::launch::async, [&pool] { return pool.borrow(); });
  EXPECT_EQ(third.wait_for(kStillWaiting), std::future_status::timeout) << "both are lent";
  // The address is taken before reset, because resetting the Lent is what hands its connection
  // back to the pool.
  LedgerConnection* returned = &first->connection();
  first.reset();
  std::optional<ReaderPool::Lent> lent_again = third.get();
  ASSERT_TRUE(lent_again.has_value());
  // The blocked borrower wakes with exactly the connection that was handed back, not a new one.
  EXPECT_EQ(&lent_again->connection(), returned);

  // close runs on another thread because it waits until every lent connection has come back.
  auto closed = std::async(std::launch::async, [&pool] { pool.close(); });
  EXPECT_EQ(closed.wait_for(kStillWaiting), std::future_status::timeout) << "two are still lent";
  // Once close is under way, borrow returns empty at once, even though two connections are still
  // out.
  EXPECT_FALSE(pool.borrow().has_value()) << "a closing pool lends nothing";
  second.reset();
  EXPECT_EQ(closed.wait_for(kStillWaiting), std::future_status::timeout) << "one is still lent";
  lent_again.reset();
  // Thirty seconds only bounds a hang; close should return as soon as the last Lent is reset.
  EXPECT_EQ(closed.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_EQ(pool.size(), 0u);
  EXPECT_FALSE(pool.borrow().has_value());
}

// open on a pool that already has a connection lent waits for it, the same as close does. The lent
// connection then leaves with its Lent instead of joining the fresh set.
TEST(ReaderPool, AConnectionLentBeforeAReopeningIsClosedNotReturned) {
  ReaderPool pool;
  std::vector<LedgerPtr> readers;
  readers.push_back(stand_in());
  pool.open(std::move(readers));
  std::optional<ReaderPool::Lent> old = pool.borrow();
  ASSERT_TRUE(old.has_value());
  // The reopen runs on its own thread because it is expected to block while the old connection is
  // lent.
  auto reopened = std::async(std::launch::async, [&pool] {
    std::vector<LedgerPtr> fresh;
    fresh.push_back(stand_in());
    pool.open(std::move(fresh));
  });
  EXPECT_EQ(reopened.wait_for(kStillWaiting), std::future_status::timeout) << "the old one is still lent";
  old.reset();
  reopened.get();
  // Only the fresh connection is in the pool: the old one is not counted again when its Lent is
  // reset.
  EXPECT_EQ(pool.size(), 1u);
  std::optional<ReaderPool::Lent> lent = pool.borrow();
  ASSERT_TRUE(lent.has_value());
  // size is unchanged by a borrow, so it counts the pool's connections whether they are lent or
  // not.
  EXPECT_EQ(pool.size(), 1u);
}

// Reads on every reader while batches move one unit between two accounts
// and log ten rows each: a read sees a batch whole or not at all, so the sum
// never changes and the log always holds ten rows per unit moved.
TEST(ReaderPool, ReadsBesideWritesSeeEachWriteWholeOrNotAtAll) {
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  ledger.execute("CREATE TABLE account(id INTEGER PRIMARY KEY, units INTEGER NOT NULL)");
  ledger.execute("CREATE TABLE moves(batch INTEGER NOT NULL)");
  ledger.execute("INSERT INTO account VALUES (1, 1000), (2, 0)");
  App& app = ledger.app();
  // Each batch moves one unit, so after 150 batches account 2 holds 150 and moves holds 1500 rows,
  // ten per batch.
  constexpr int kBatches = 150;
  constexpr int kReaders = 4;

  std::atomic<int> readers_started{0};
  std::atomic<bool> writes_done{false};
  // Each reader loops until it has made one full read after seeing writes_done. On every read it
  // checks both invariants, and it collects every moved value it saw.
  auto read_until_done = [&]() -> std::set<std::int64_t> {
    std::set<std::int64_t> seen;
    bool last = false;
    bool counted = false;
    while (!last) {
      last = writes_done.load();  // one more read after the last write
      // All three figures come from one SELECT, so they share one view of the ledger. Three
      // separate queries could disagree even with whole writes.
      auto rows = call_command(app, "db_query",
                               {{"sql", "SELECT (SELECT sum(units) FROM account) AS total, "
                                        "(SELECT units FROM account WHERE id = 2) AS moved, "
                                        "(SELECT count(*) FROM moves) AS logged"},
                                {"params", json::array()}});
      // A failed read is recorded as a failure, and that reader stops with what it has seen so
      // far.
      if (!rows) {
        ADD_FAILURE() << rows.error();
        return seen;
      }
      const auto& row = rows->at(0);
      const std::int64_t moved = row["moved"].get<std::int64_t>();
      EXPECT_EQ(row["total"].get<std::int64_t>(), 1000) << "a half-moved unit";
      EXPECT_EQ(row["logged"].get<std::int64_t>(), moved * 10) << "a half-written log";
      seen.insert(moved);
      // std::exchange counts each reader once, after its first successful read. The writes wait
      // below until all four readers have read at least once.
      if (!std::exchange(counted, true)) readers_started.fetch_add(1);
    }
    return seen;
  };
  std::vector<std::future<std::set<std::int64_t>>> readers;
  // std::launch::async gives each reader its own thread, so the reads really run beside the
  // batches.
  for (int i = 0; i < kReaders; ++i) readers.push_back(std::async(std::launch::async, read_until_done));
  while (readers_started.load() < kReaders) std::this_thread::yield();

  for (int batch = 1; batch <= kBatches; ++batch) {
    // One db_batch holds three statements: take a unit from account 1, insert ten rows tagged with
    // the batch number (the recursive CTE counts i from 1 to 10), then add the unit to account 2.
    // A read that saw only the first statement would find a total of 999, and one that saw the
    // first two would find logged equal to moved times 10 plus 10.
    json statements = json::array(
        {{{"sql", "UPDATE account SET units = units - 1 WHERE id = 1"}},
         {{"sql", "INSERT INTO moves WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
                  "SELECT ? FROM n"},
          {"params", json::array({batch})}},
         {{"sql", "UPDATE account SET units = units + 1 WHERE id = 2"}}});
    auto written = call_command(app, "db_batch", {{"statements", statements}});
    ASSERT_TRUE(written.has_value()) << written.error();
  }
  // Set only after the last batch has returned, so any read a reader starts after seeing it sees
  // all 150 batches.
  writes_done = true;

  for (auto& reader : readers) {
    std::set<std::int64_t> seen = reader.get();
    // The final read of every reader must show moved equal to kBatches; a reader left on an older
    // view would fail here.
    EXPECT_TRUE(seen.contains(kBatches)) << "the last read sees every batch";
  }
}

}  // namespace
}  // namespace corvane
