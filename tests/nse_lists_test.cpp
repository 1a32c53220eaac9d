/*
 * Drives the nse_equities and nse_symbol_changes commands against a fake archive service that
 * serves the two CSV files. Each command fetches its file, reads it with the CSV readers, and
 * answers the records as a JSON array in file order. A failing HTTP status becomes an error naming
 * the file. A file with no usable row becomes an error naming the list, and an unreachable archive
 * passes on the HTTP client's text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/dispatch.h"
#include "support/fake_market_service.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;

class NseLists : public ::testing::Test {
 protected:
  void SetUp() override { test.app.platform().endpoints.nse_archives = archive.base_url(); }
  // Both list commands take no arguments.
  testing::Reply call(std::string_view name) { return testing::call_command(test.app, name); }

  testing::TempDir dir;
  testing::TestApp test{dir.path()};
  testing::FakeMarketService archive;
};

// The name's non-ASCII bytes must come out exactly as the expected dump shows. "bad date" keeps
// the row and gives a null listed date.
TEST_F(NseLists, EquitiesAnswerTheListInFileOrder) {
  archive.answer("/content/equities/EQUITY_L.csv",
                 "SYMBOL,NAME OF COMPANY, SERIES, DATE OF LISTING, PAID UP VALUE, MARKET LOT, ISIN NUMBER, FACE VALUE\n"
                 "RELIANCE,Reliance Industries Limited,EQ,29-NOV-1995,10,1,INE002A01018,10\n"
                 "CAFE,Caf\xC3\xA9 \xFF Limited,EQ,bad date,10,1,INE000A01019,10\n");
  auto answer = call("nse_equities");
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ(answer->dump(),
            "[{\"symbol\":\"RELIANCE\",\"name\":\"Reliance Industries Limited\",\"isin\":\"INE002A01018\",\"listed\":\"1995-11-29\"},"
            "{\"symbol\":\"CAFE\",\"name\":\"Caf\xC3\xA9 \xEF\xBF\xBD Limited\",\"isin\":\"INE000A01019\",\"listed\":null}]");
  EXPECT_THAT(archive.requests(), ElementsAre("/content/equities/EQUITY_L.csv"));
}

// CRLF line endings are accepted, and the upper-case month in 05-JAN-2024 still reads.
TEST_F(NseLists, SymbolChangesAnswerTheListInFileOrder) {
  archive.answer("/content/equities/symbolchange.csv",
                 "NAME OF THE COMPANY,OLD SYMBOL,NEW SYMBOL,EFFECTIVE DATE\r\n"
                 "Alpha Limited,ALPHA,ALPHANEW,05-JAN-2024\r\n");
  auto answer = call("nse_symbol_changes");
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ(answer->dump(), R"([{"name":"Alpha Limited","old":"ALPHA","new":"ALPHANEW","date":"2024-01-05"}])");
}

struct FailureCase {
  const char* label;
  const char* command;
  const char* file;
  std::string body;
  int status;
  std::string error;
};

// Reuses the NseLists fixture, with one FailureCase per instance.
class NseListFailure : public NseLists, public ::testing::WithParamInterface<FailureCase> {};

// The whole error text is compared, not just a prefix.
TEST_P(NseListFailure, FailsWithTheListsText) {
  archive.answer(std::string("/content/equities/") + GetParam().file, GetParam().body, GetParam().status);
  auto answer = call(GetParam().command);
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error(), GetParam().error);
}

// An HTTP failure is reported as "NSE", the file name, the status code and its reason phrase. A
// 200 answer that yields no records also fails, with a list-specific "nothing could be read"
// message, although the readers themselves return empty lists. This covers a renamed header, a row
// whose ISIN is too short, an empty file, and a change list whose only row keeps its symbol.
INSTANTIATE_TEST_SUITE_P(
    Answers, NseListFailure,
    ::testing::Values(
        FailureCase{"changes_forbidden", "nse_symbol_changes", "symbolchange.csv", "<html>Access Denied</html>", 403,
                    "NSE symbolchange.csv: HTTP 403 Forbidden"},
        FailureCase{"equities_unavailable", "nse_equities", "EQUITY_L.csv", "", 503,
                    "NSE EQUITY_L.csv: HTTP 503 Service Unavailable"},
        FailureCase{"equities_header_changed", "nse_equities", "EQUITY_L.csv",
                    "TICKER,COMPANY,ISIN\nABC,Abc Ltd,INE000A01010\n", 200, "NSE equity list: nothing could be read"},
        FailureCase{"equities_no_usable_row", "nse_equities", "EQUITY_L.csv",
                    "SYMBOL,NAME OF COMPANY,ISIN NUMBER,DATE OF LISTING\nABC,Abc Ltd,INE0,\n", 200,
                    "NSE equity list: nothing could be read"},
        FailureCase{"changes_empty_file", "nse_symbol_changes", "symbolchange.csv", "", 200,
                    "NSE code changes: nothing could be read"},
        FailureCase{"changes_only_same_codes", "nse_symbol_changes", "symbolchange.csv",
                    "NAME OF THE COMPANY,OLD SYMBOL,NEW SYMBOL,EFFECTIVE DATE\nA,ABC,ABC,\n", 200,
                    "NSE code changes: nothing could be read"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(NseLists, AnUnreachableArchiveFailsWithTheClientsText) {
  // The HTTP client's connection error text is passed through as the failure.
  test.app.platform().endpoints.nse_archives = testing::unreachable_base_url();
  auto answer = call("nse_equities");
  ASSERT_FALSE(answer.has_value());
  EXPECT_THAT(answer.error(), ::testing::HasSubstr("Couldn't connect"));
}

}  // namespace
}  // namespace corvane
