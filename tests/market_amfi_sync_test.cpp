/*
 * Drives the market_amfi_sync command through the app's command dispatch against two
 * FakeMarketService instances serving the primary and secondary endpoints, then reads back the
 * mf_schemes table. Before each test the fixture points both endpoints at the fakes; a sync
 * fetches kNavFile from the primary, turns to the secondary when that fails, and writes the parsed
 * rows to the ledger as one transaction, answering with the number of rows parsed. Further cases
 * cover a file with no schemes, rollback after a failed write, fetching before the database lock
 * is taken, and a ledger that is locked or whose state is poisoned.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/dispatch.h"
#include "support/fake_market_service.h"
#include "support/fake_platform.h"
#include "support/ledger_fixture.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;
using json = nlohmann::json;

const std::string kNavFile = "/spages/NAVAll.txt";

// Two scheme rows with CRLF endings under one heading; the second has '-' for its reinvestment
// ISIN and N.A. for its NAV, so both are stored as NULL.
const std::string kFile =
    "Scheme Code;ISIN Div Payout/ ISIN Growth;ISIN Div Reinvestment;Scheme Name;Net Asset Value;Date\r\n"
    "\r\n"
    "Open Ended Schemes(Debt Scheme - Banking and PSU Fund)\r\n"
    "\r\n"
    "Aditya Birla Sun Life Mutual Fund\r\n"
    "\r\n"
    "119551;INF209KA12Z1;INF209KA13Z9;ABSL Banking & PSU Debt Fund - DIRECT - IDCW;105.4521;05-Jan-2024\r\n"
    "119552;INF209K01YM1;-;ABSL Banking & PSU Debt Fund - Growth;N.A.;05-Jan-2024\r\n";

// Builds one row in the shape ledger.query returns for the SELECT in schemes(), with nullptr
// matching a NULL column.
json row(const char* code, const char* name, json isin_growth, json isin_reinv, json nav, json date, json category) {
  return {{"code", code},           {"name", name}, {"isin_growth", isin_growth}, {"isin_reinv", isin_reinv},
          {"nav", nav},             {"nav_date", date}, {"category", category}};
}

class AmfiSync : public ::testing::Test {
 protected:
  // Runs after every member is constructed, so the fakes already have their base URLs.
  void SetUp() override {
    Endpoints& endpoints = ledger.app().platform().endpoints;
    endpoints.amfi_primary = primary.base_url();
    endpoints.amfi_secondary = secondary.base_url();
  }

  testing::Reply sync() { return testing::call_command(ledger.app(), "market_amfi_sync"); }

  // Ordering by code as text puts '100001' before '119551' and keeps comparisons independent of
  // write order.
  json schemes() {
    return ledger.query(
        "SELECT code, name, isin_growth, isin_reinv, nav, nav_date, category FROM mf_schemes ORDER BY code");
  }

  testing::LedgerFixture ledger{testing::LedgerFixture::Kdf::kCheap};
  testing::FakeMarketService primary;
  testing::FakeMarketService secondary;
};

// The answer is the count of parsed rows, and the secondary is never asked while the primary
// succeeds.
TEST_F(AmfiSync, WritesEverySchemeOfThePrimaryFile) {
  primary.answer(kNavFile, kFile);
  auto answer = sync();
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ(answer->dump(), "2");
  EXPECT_EQ(schemes(), json::array({row("119551", "ABSL Banking & PSU Debt Fund - DIRECT - IDCW", "INF209KA12Z1",
                                        "INF209KA13Z9", 105.4521, "2024-01-05", "Debt Scheme - Banking and PSU Fund"),
                                    row("119552", "ABSL Banking & PSU Debt Fund - Growth", "INF209K01YM1", nullptr,
                                        nullptr, "2024-01-05", "Debt Scheme - Banking and PSU Fund")}));
  EXPECT_TRUE(secondary.requests().empty());
}

// A code listed twice ends with the later row, so 119551 becomes 'Second' with NAV 2 on
// 2024-01-08, and 100001, absent from the file, is left as it was.
TEST_F(AmfiSync, UpdatesKnownSchemesAndKeepsThoseNoLongerListed) {
  ledger.execute("INSERT INTO mf_schemes(code, name, nav, nav_date) VALUES ('119551', 'Old name', 99, '2023-12-29'), "
                 "('100001', 'Wound-up Fund', 10, '2020-01-01')");
  primary.answer(kNavFile, "119551;;;First;1;05-Jan-2024\n119551;;;Second;2;08-Jan-2024\n");
  auto answer = sync();
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ(answer->dump(), "2");  // rows parsed, not rows changed
  EXPECT_EQ(schemes(), json::array({row("100001", "Wound-up Fund", nullptr, nullptr, 10, "2020-01-01", nullptr),
                                    row("119551", "Second", nullptr, nullptr, 2, "2024-01-08", nullptr)}));
}

TEST_F(AmfiSync, NamesThatAreNotUtf8AreStoredReadably) {
  primary.answer(kNavFile, "1;;;Caf\xE9 Fund;1;05-Jan-2024\n");
  ASSERT_TRUE(sync().has_value());
  // The lone byte 0xE9 is not valid UTF-8 and is stored as the three-byte UTF-8 encoding of
  // U+FFFD.
  EXPECT_EQ(schemes()[0]["name"], "Caf\xEF\xBF\xBD Fund");
}

struct SourcesCase {
  const char* label;
  int primary_status;          // 0: the primary host cannot be reached
  int secondary_status;        // 0: the second host cannot be reached
  std::string error_contains;  // empty: the sync succeeds from the second host
};

class AmfiSources : public AmfiSync, public ::testing::WithParamInterface<SourcesCase> {};

TEST_P(AmfiSources, TryThePrimaryThenTheSecondHost) {
  const SourcesCase& param = GetParam();
  Endpoints& endpoints = ledger.app().platform().endpoints;
  // An unreachable URL replaces the fake, so that host fails to connect instead of answering.
  if (param.primary_status == 0) endpoints.amfi_primary = testing::unreachable_base_url();
  if (param.secondary_status == 0) endpoints.amfi_secondary = testing::unreachable_base_url();
  // The primary only ever serves an error page, so every successful case is served by the
  // secondary.
  primary.answer(kNavFile, "<html>error</html>", param.primary_status);
  secondary.answer(kNavFile, param.secondary_status == 200 ? kFile : "<html>error</html>", param.secondary_status);

  auto answer = sync();

  if (param.error_contains.empty()) {
    ASSERT_TRUE(answer.has_value()) << answer.error();
    EXPECT_EQ(answer->dump(), "2");
    EXPECT_EQ(schemes().size(), 2u);
  } else {
    ASSERT_FALSE(answer.has_value());
    // Only the last host's error is reported, e.g. the secondary's 503 after the primary's 404.
    EXPECT_THAT(answer.error(), ::testing::StartsWith("Couldn't reach AMFI: "));
    EXPECT_THAT(answer.error(), ::testing::HasSubstr(param.error_contains));
    EXPECT_EQ(schemes(), json::array());
  }
  // A reachable primary receives exactly one request, so a failure is not retried on the same
  // host.
  if (param.primary_status != 0) {
    EXPECT_THAT(primary.requests(), ElementsAre(kNavFile));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, AmfiSources,
    ::testing::Values(SourcesCase{"primary_not_found", 404, 200, ""},
                      SourcesCase{"primary_unavailable", 503, 200, ""},
                      SourcesCase{"primary_unreachable", 0, 200, ""},
                      SourcesCase{"both_answer_errors_last_one_told", 404, 503,
                                  "AMFI returned 503 Service Unavailable"},
                      SourcesCase{"second_unreachable_its_error_told", 503, 0, "Couldn't connect"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AmfiSync, AFileWithoutSchemesWritesNothing) {
  ledger.execute("INSERT INTO mf_schemes(code, name) VALUES ('1', 'Kept')");
  primary.answer(kNavFile, "<html><body>Site under maintenance</body></html>");
  auto answer = sync();
  ASSERT_FALSE(answer.has_value());
  // An HTML page parses to no schemes, which is treated as an error, and the existing row
  // survives.
  EXPECT_EQ(answer.error(), "AMFI file had no schemes; the format may have changed");
  EXPECT_EQ(schemes().size(), 1u);
}

// The trigger aborts only the insert of code '3', yet the whole run is undone: row 1 keeps
// 'Before' with NAV 5, scheme 2 is absent, and the trigger's message becomes the error.
TEST_F(AmfiSync, AFailedWriteRollsTheWholeRunBack) {
  ledger.execute("INSERT INTO mf_schemes(code, name, nav) VALUES ('1', 'Before', 5)");
  ledger.execute(
      "CREATE TRIGGER refuse_three BEFORE INSERT ON mf_schemes WHEN NEW.code = '3' "
      "BEGIN SELECT RAISE(ABORT, 'scheme 3 refused'); END");
  primary.answer(kNavFile, "1;;;After;6;05-Jan-2024\n2;;;Two;2;05-Jan-2024\n3;;;Three;3;05-Jan-2024\n");

  auto answer = sync();
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error(), "scheme 3 refused");
  EXPECT_EQ(schemes(), json::array({row("1", "Before", nullptr, nullptr, 5, nullptr, nullptr)}));

  // No transaction is left open: the ledger takes writes, and the next sync succeeds.
  ledger.execute("DROP TRIGGER refuse_three");
  // With the trigger dropped, the same file writes all three rows, updating 1 and adding 2 and 3.
  ASSERT_TRUE(sync().has_value());
  EXPECT_EQ(schemes().size(), 3u);
}

TEST_F(AmfiSync, DownloadsBeforeTakingTheDatabaseLock) {
  primary.answer(kNavFile, kFile);
  std::future<testing::Reply> answer;
  {
    // The test thread holds the database lock while the sync runs on another thread, so a request
    // reaching the primary before the lock is released shows the download does not wait for it.
    auto held = ledger.state().db.lock();
    ASSERT_TRUE(held.has_value());
    answer = std::async(std::launch::async, [this] { return sync(); });
    // The download must happen while the lock is held here; give up after a minute.
    for (int i = 0; i < 6000 && primary.requests().empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_THAT(primary.requests(), ElementsAre(kNavFile));
  }
  // Leaving the block released the lock, so the sync can now take it, write, and answer.
  testing::Reply result = answer.get();
  ASSERT_TRUE(result.has_value()) << result.error();
  EXPECT_EQ(schemes().size(), 2u);
}

// A bare TestApp over a temporary directory with no ledger opened; only the primary endpoint is
// pointed at a fake.
class AmfiSyncWithoutLedger : public ::testing::Test {
 protected:
  void SetUp() override { test.app.platform().endpoints.amfi_primary = primary.base_url(); }

  testing::TempDir dir;
  testing::TestApp test{dir.path()};
  testing::FakeMarketService primary;
};

TEST_F(AmfiSyncWithoutLedger, ALockedLedgerIsRefused) {
  // A good file is served, so the refusal comes from the ledger's state and not from the download.
  primary.answer(kNavFile, kFile);
  auto answer = testing::call_command(test.app, "market_amfi_sync");
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error(), "locked");
}

TEST_F(AmfiSyncWithoutLedger, APoisonedLockIsRefused) {
  primary.answer(kNavFile, kFile);
  // The lock guard is dropped while an exception unwinds; the test expects this to leave the state
  // poisoned, and the catch only stops the exception from failing the test.
  try {
    auto held = test.app.state().db.lock();
    throw std::runtime_error("holder failed");
  } catch (const std::runtime_error&) {
  }
  auto answer = testing::call_command(test.app, "market_amfi_sync");
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error(), "state poisoned");
}

}  // namespace
}  // namespace corvane
