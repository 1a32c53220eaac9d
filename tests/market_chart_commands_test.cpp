/*
 * Drives the market commands through the app's command dispatcher against a fake chart service. It
 * checks both their JSON answers and the exact request paths sent. ChartCommands points the app's
 * chart endpoint at the fake before each test. Tests register a body and status per path, call a
 * command with JSON arguments, then read requests() to see what was fetched. Quote lookups fail
 * per code while the call itself succeeds, whereas history and price-on-date fail the whole call
 * on a body that is not JSON.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dispatch.h"
#include "support/fake_chart_answers.h"
#include "support/fake_market_service.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::ChartBar;
using testing::ChartMeta;
using testing::chart_answer;
using testing::chart_error_answer;
using testing::quote_answer;
using json = nlohmann::json;

// Calendar days passed to the fake-answer builders. The commands must turn them back into the same
// YYYY-MM-DD text.
constexpr std::chrono::year_month_day kMar12 = 2024y / 3 / 12;
constexpr std::chrono::year_month_day kMar14 = 2024y / 3 / 14;
constexpr std::chrono::year_month_day kMar15 = 2024y / 3 / 15;

// Every chart request path is this prefix plus the code as sent. Quote lookups add kQuoteQuery;
// the other commands add their own queries.
const std::string kChart = "/v8/finance/chart/";
const std::string kQuoteQuery = "?range=5d&interval=1d";

class ChartCommands : public ::testing::Test {
 protected:
  // Runs before each test body, so every request reaches the fake unless a test points the
  // endpoint elsewhere, as the unreachable-service test does.
  void SetUp() override { test.app.platform().endpoints.chart = chart.base_url(); }

  testing::Reply call(std::string_view name, json args) { return testing::call_command(test.app, name, std::move(args)); }

  // The one answer of market_quotes for `symbols`, which must succeed.
  json quotes(std::vector<std::string> symbols) {
    auto answer = call("market_quotes", {{"symbols", symbols}});
    EXPECT_TRUE(answer.has_value()) << answer.error();
    // The dump is parsed back so cases compare with JSON equality. On failure, null JSON of size 0
    // is returned, so the caller's size assertion stops the test.
    return answer ? json::parse(answer->dump()) : json();
  }

  // Declared before test because members are built in declaration order and test needs dir.path().
  testing::TempDir dir;
  testing::TestApp test{dir.path()};
  testing::FakeMarketService chart;
};

TEST_F(ChartCommands, NoCodesAnswerAnEmptyListWithoutARequest) {
  EXPECT_EQ(quotes({}), json::array());
  EXPECT_TRUE(chart.requests().empty());
}

TEST_F(ChartCommands, QuotesKeepTheAskedOrderAndCodes) {
  chart.answer(kChart + "ABC.NS", quote_answer(101.5, kMar15));
  chart.answer(kChart + "^NSEI", quote_answer(22000, kMar15));
  chart.answer(kChart + "GC=F", quote_answer(2150.25, kMar15, "USD"));

  // Asks for GC=F twice, and for ABC-RR.NS, which is registered only as ABC.NS. This shows that
  // each asked code keeps its place in the answer.
  json answer = quotes({"GC=F", "ABC-RR.NS", "^NSEI", "GC=F"});

  ASSERT_EQ(answer.size(), 4u);
  EXPECT_EQ(answer[0]["symbol"], "GC=F");
  EXPECT_EQ(answer[0]["currency"], "USD");
  EXPECT_EQ(answer[1]["symbol"], "ABC-RR.NS");
  // The price comes from the ABC.NS answer, while the symbol stays as asked.
  EXPECT_EQ(answer[1]["price"], 101.5);
  EXPECT_EQ(answer[2]["symbol"], "^NSEI");
  EXPECT_EQ(answer[3], answer[0]);
  // Codes are normalised and form-encoded in the path; a code asked twice is fetched twice.
  EXPECT_THAT(chart.requests(), ::testing::UnorderedElementsAre(kChart + "GC%3DF" + kQuoteQuery,
                                                               kChart + "ABC.NS" + kQuoteQuery,
                                                               kChart + "%5ENSEI" + kQuoteQuery,
                                                               kChart + "GC%3DF" + kQuoteQuery));
}

TEST_F(ChartCommands, QuoteKeysComeInTheirOrder) {
  chart.answer(kChart + "ABC.NS", chart_answer({.price = 100, .day = kMar15, .previous_close = 98}, {}));
  auto answer = call("market_quotes", {{"symbols", {"ABC.NS"}}});
  ASSERT_TRUE(answer.has_value()) << answer.error();
  // Compared as text to pin the key order and to check that whole prices dump with a .0.
  EXPECT_EQ(answer->dump(),
            R"([{"symbol":"ABC.NS","price":100.0,"prev_close":98.0,"currency":"INR","date":"2024-03-15","error":null}])");
}

// With no code before it, the -RR suffix is not stripped, so -RR.NS is requested as given.
TEST_F(ChartCommands, ABareListingSuffixIsSentUnchanged) {
  quotes({"-RR.NS"});
  EXPECT_THAT(chart.requests(), ElementsAre(kChart + "-RR.NS" + kQuoteQuery));
}

TEST_F(ChartCommands, EachFailedCodeCarriesItsOwnError) {
  chart.answer(kChart + "GOOD.BO", quote_answer(10, kMar15));
  chart.answer(kChart + "CUT.BO", R"({"chart":{"result":[{"meta":{"currency":"INR","regularMarketPri)");
  // A 404 with a chart error body still yields the description, so the status alone does not
  // decide the error.
  chart.answer(kChart + "GONE.BO", chart_error_answer("No data found, symbol may be delisted"), 404);
  chart.answer(kChart + "BUSY.BO", "Too Many Requests\n", 429);

  json answer = quotes({"GOOD.BO", "CUT.BO", "GONE.BO", "BUSY.BO", "NONE.BO"});

  ASSERT_EQ(answer.size(), 5u);
  EXPECT_EQ(answer[0]["price"], 10);
  EXPECT_TRUE(answer[0]["error"].is_null());
  // The truncated, rate-limited and unregistered codes all fail while decoding the body.
  for (int i : {1, 3, 4}) {
    EXPECT_THAT(answer[i]["error"].get<std::string>(), StartsWith("error decoding response body: ")) << i;
  }
  EXPECT_EQ(answer[2]["error"], "No data found, symbol may be delisted");
  for (int i : {1, 2, 3, 4}) {
    for (const char* key : {"price", "prev_close", "currency", "date"}) {
      EXPECT_TRUE(answer[i][key].is_null()) << i << key;
    }
  }
}

TEST_F(ChartCommands, AnUnreachableServiceFailsEachCodeNotTheCall) {
  test.app.platform().endpoints.chart = testing::unreachable_base_url();
  json answer = quotes({"ABC.NS", "XYZ.NS"});
  ASSERT_EQ(answer.size(), 2u);
  for (const json& quote : answer) {
    // Each code reports the connection failure in its own error field, while the call itself
    // succeeds.
    EXPECT_THAT(quote["error"].get<std::string>(), HasSubstr("Couldn't connect"));
    EXPECT_TRUE(quote["price"].is_null());
  }
}

TEST_F(ChartCommands, FirstRequestsAreAllInFlightAtOnce) {
  for (const char* code : {"A.NS", "B.NS", "C.NS", "D.NS"}) chart.answer(kChart + code, quote_answer(1, kMar15));
  chart.hold_until_concurrent(4);
  json answer = quotes({"A.NS", "B.NS", "C.NS", "D.NS"});
  // A peak of 4 shows the four first requests overlapped rather than running one after another.
  // The date check below shows each was still answered.
  EXPECT_EQ(chart.most_concurrent(), 4u);
  for (const json& quote : answer) EXPECT_EQ(quote["date"], "2024-03-15");
}

// A stale ".NS" quote (dated before the newest quote of the call) and what its
// restricted ("-RR") and interim ("-IV") listings answer.
struct AlternativeCase {
  const char* label;
  // Body answered for ABC.NS. It is dated before XYZ.NS's kMar15 quote, so it counts as stale.
  std::string stale;
  std::string restricted;  // empty: no answer (404)
  // Body for ABC-IV.NS; empty means no answer is registered.
  std::string interim;
  json expected;  // the quote answered for ABC.NS
  // The -RR and -IV request paths expected, in the order they were sent.
  std::vector<std::string> alternatives_requested;
};

class StaleExchangeQuote : public ChartCommands, public ::testing::WithParamInterface<AlternativeCase> {};

TEST_P(StaleExchangeQuote, IsReplacedByTheFirstNewerListing) {
  const AlternativeCase& param = GetParam();
  chart.answer(kChart + "ABC.NS", param.stale);
  // XYZ.NS sets the newest date of the call, kMar15, which makes any earlier ABC.NS quote stale.
  chart.answer(kChart + "XYZ.NS", quote_answer(50, kMar15));
  if (!param.restricted.empty()) chart.answer(kChart + "ABC-RR.NS", param.restricted);
  if (!param.interim.empty()) chart.answer(kChart + "ABC-IV.NS", param.interim);

  json answer = quotes({"ABC.NS", "XYZ.NS"});

  ASSERT_EQ(answer.size(), 2u);
  EXPECT_EQ(answer[0], param.expected);
  EXPECT_EQ(answer[1]["price"], 50);
  std::vector<std::string> alternatives;
  // Collects only the alternative-listing requests, in order, to show that -IV is asked only when
  // -RR gives nothing newer.
  for (const std::string& request : chart.requests()) {
    if (request.find("-RR") != std::string::npos || request.find("-IV") != std::string::npos) {
      alternatives.push_back(request);
    }
  }
  EXPECT_EQ(alternatives, param.alternatives_requested);
}

// Expected quote for ABC.NS. The symbol stays the asked code even when a listing's data is used,
// and a missing prev_close or null currency becomes JSON null.
json quote_json(double price, std::optional<double> prev_close, const char* date, const char* currency = "INR") {
  return {{"symbol", "ABC.NS"},
          {"price", price},
          {"prev_close", prev_close ? json(*prev_close) : json()},
          {"currency", currency ? json(currency) : json()},
          {"date", date},
          {"error", nullptr}};
}

const std::string kRestricted = kChart + "ABC-RR.NS" + kQuoteQuery;
const std::string kInterim = kChart + "ABC-IV.NS" + kQuoteQuery;

// A listing replaces the stale quote when its date is later than the stale one, even if not the
// newest: the interim listing at kMar14 beats kMar12. The listing's price, date and currency are
// taken, and prev_close becomes the stale price, e.g. 90 beside 95. A same-day listing or an error
// answer keeps the stale quote after both listings were asked. A stale quote without a price keeps
// the listing's own previous close, 94.
INSTANTIATE_TEST_SUITE_P(
    Listings, StaleExchangeQuote,
    ::testing::Values(
        AlternativeCase{"restricted_listing_newer", quote_answer(90, kMar12), quote_answer(95, kMar15), "",
                        quote_json(95, 90, "2024-03-15"), {kRestricted}},
        AlternativeCase{"interim_listing_when_restricted_has_nothing", quote_answer(90, kMar12), "",
                        quote_answer(96, kMar14), quote_json(96, 90, "2024-03-14"), {kRestricted, kInterim}},
        AlternativeCase{"restricted_listing_no_newer_than_the_stale_quote", quote_answer(90, kMar12),
                        quote_answer(95, kMar12), "", quote_json(90, std::nullopt, "2024-03-12"),
                        {kRestricted, kInterim}},
        AlternativeCase{"listing_answering_an_error", quote_answer(90, kMar12), chart_error_answer("Not listed"),
                        chart_error_answer("Not listed"), quote_json(90, std::nullopt, "2024-03-12"),
                        {kRestricted, kInterim}},
        AlternativeCase{"stale_quote_without_price_or_currency_takes_the_listing_s",
                        chart_answer({.currency = std::nullopt, .day = kMar12}, {}),
                        chart_answer({.currency = "INR", .price = 97, .day = kMar15, .previous_close = 94}, {}), "",
                        quote_json(97, 94, "2024-03-15", "INR"), {kRestricted}}),
    [](const auto& info) { return std::string(info.param.label); });

// No listing is tried for a code with a hyphen before .NS, for a .BO code, for a quote without a
// date, or for the bare .NS. This holds even though NEW.NS makes the kMar12 quotes stale.
TEST_F(ChartCommands, OnlyPlainExchangeCodesWithADateAreRetried) {
  chart.answer(kChart + "AB-C.NS", quote_answer(1, kMar12));
  chart.answer(kChart + "ABC.BO", quote_answer(1, kMar12));
  chart.answer(kChart + "NODATE.NS", chart_answer({.price = 3}, {}));
  chart.answer(kChart + "NEW.NS", quote_answer(2, kMar15));
  quotes({"AB-C.NS", "ABC.BO", "NODATE.NS", "NEW.NS", ".NS"});
  for (const std::string& request : chart.requests()) {
    EXPECT_THAT(request, ::testing::Not(HasSubstr("-RR.NS"))) << request;
    EXPECT_THAT(request, ::testing::Not(HasSubstr("-IV.NS"))) << request;
  }
}

TEST_F(ChartCommands, HistoryReadsMonthlyAdjustedCloses) {
  // Each bar is day, close, high and adjusted close, and the bars are given newest first.
  chart.answer(kChart + "ABC.NS", chart_answer({}, {{kMar15, 110, 112, 100}, {kMar12, 105, 106, 95}}));
  // The -IV suffix is stripped before requesting. Monthly history reads adjusted closes in
  // ascending order: 95 on the 12th, then 100.
  auto answer = call("market_history", {{"symbol", "ABC-IV.NS"}});
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ(answer->dump(), R"([{"date":"2024-03-12","nav":95.0},{"date":"2024-03-15","nav":100.0}])");
  EXPECT_THAT(chart.requests(), ElementsAre(kChart + "ABC.NS?range=max&interval=1mo"));
}

TEST_F(ChartCommands, WeeklyHistoryReadsCloses) {
  chart.answer(kChart + "ABC.NS", chart_answer({}, {{kMar12, 105, 106, 95}}));
  auto answer = call("market_history_weekly", {{"symbol", "ABC.NS"}});
  ASSERT_TRUE(answer.has_value()) << answer.error();
  // Weekly history reads the plain close, 105, not the adjusted 95.
  EXPECT_EQ(answer->dump(), R"([{"date":"2024-03-12","nav":105.0}])");
  EXPECT_THAT(chart.requests(), ElementsAre(kChart + "ABC.NS?range=max&interval=1wk"));
}

struct HistoryFailureCase {
  const char* label;
  std::string body;
  int status;
  std::string error_start;
};

class HistoryFailure : public ChartCommands, public ::testing::WithParamInterface<HistoryFailureCase> {};

TEST_P(HistoryFailure, FailsTheCommand) {
  chart.answer(kChart + "ABC.NS", GetParam().body, GetParam().status);
  for (const char* command : {"market_history", "market_history_weekly"}) {
    auto answer = call(command, {{"symbol", "ABC.NS"}});
    ASSERT_FALSE(answer.has_value()) << command;
    EXPECT_THAT(answer.error(), StartsWith(GetParam().error_start)) << command;
  }
}

// A description in a chart error is the error even on a 404. An empty result, or bars holding only
// null and zero values in both the close and adjusted lists, gives "No history". Truncated JSON
// and an HTML gateway page fail while decoding.
INSTANTIATE_TEST_SUITE_P(
    Answers, HistoryFailure,
    ::testing::Values(
        HistoryFailureCase{"unknown_code", chart_error_answer("No data found, symbol may be delisted"), 404,
                           "No data found, symbol may be delisted"},
        HistoryFailureCase{"no_result_without_description", R"({"chart":{"result":[]}})", 200, "No history"},
        HistoryFailureCase{"only_null_and_zero_values", chart_answer({}, {{kMar12, std::nullopt, 0, 0}, {kMar15, 0, 1, std::nullopt}}), 200,
                           "No history"},
        HistoryFailureCase{"truncated_json", R"({"chart":{"result":[{"timestamp":[1710)", 200,
                           "error decoding response body: "},
        HistoryFailureCase{"gateway_page", "<html>502 Bad Gateway</html>", 502, "error decoding response body: "}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ChartCommands, DividendsAndSplitsAskForEvents) {
  // Events are keyed by timestamp text. The splitRatio string plays no part in the expected
  // answer.
  chart.answer(kChart + "ABC.NS", R"({"chart":{"result":[{"meta":{"currency":"INR"},
      "events":{"dividends":{"1710496800":{"amount":8.0,"date":1710496800}},
                "splits":{"1710237600":{"date":1710237600,"numerator":2.0,"denominator":1.0,"splitRatio":"2:1"}}}}],
      "error":null}})");
  auto answer = call("market_dividends", {{"symbol", "ABC.NS"}});
  ASSERT_TRUE(answer.has_value()) << answer.error();
  // Dividends report the amount and splits report numerator over denominator (2.0/1.0 = 2), both
  // under the key nav. The comma in the events query is form-encoded as %2C.
  EXPECT_EQ(answer->dump(),
            R"({"dividends":[{"date":"2024-03-15","nav":8.0}],"splits":[{"date":"2024-03-12","nav":2.0}]})");
  EXPECT_THAT(chart.requests(), ElementsAre(kChart + "ABC.NS?range=max&interval=1mo&events=div%2Csplit"));
}

TEST_F(ChartCommands, DividendsOfAResultWithoutEventsAreEmpty) {
  chart.answer(kChart + "ABC.NS", chart_answer({}, {{kMar12, 10, 10, 10}}));
  auto answer = call("market_dividends", {{"symbol", "ABC.NS"}});
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ(answer->dump(), R"({"dividends":[],"splits":[]})");
}

TEST_F(ChartCommands, DividendsWithoutAResultFail) {
  chart.answer(kChart + "GONE.NS", chart_error_answer("Delisted"), 404);
  chart.answer(kChart + "EMPTY.NS", R"({"chart":{"result":[]}})");
  // Without a result the command fails with the chart error description, or with "No data" when
  // there is none, rather than "No history".
  EXPECT_EQ(call("market_dividends", {{"symbol", "GONE.NS"}}).error(), "Delisted");
  EXPECT_EQ(call("market_dividends", {{"symbol", "EMPTY.NS"}}).error(), "No data");
}

TEST_F(ChartCommands, PriceOnADateAsksForTheTenDaysBefore) {
  // For 2018-01-31, period1 is 2018-01-21 00:00 UTC and period2 is 2018-02-01 00:00 UTC. The
  // window therefore covers the ten days before the date and the whole date itself.
  call("market_price_on", {{"symbol", "ABC.NS"}, {"date", "2018-01-31"}});
  EXPECT_THAT(chart.requests(),
              ElementsAre(kChart + "ABC.NS?period1=1516492800&period2=1517443200&interval=1d"));
}

struct PriceOnCase {
  const char* label;
  const char* command;
  const char* date;
  std::string body;
  json expected;
};

class PriceOn : public ChartCommands, public ::testing::WithParamInterface<PriceOnCase> {};

TEST_P(PriceOn, AnswersTheLastPointOnOrBeforeTheDate) {
  chart.answer(kChart + "ABC.NS", GetParam().body);
  auto answer = call(GetParam().command, {{"symbol", "ABC.NS"}, {"date", GetParam().date}});
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ(json::parse(answer->dump()), GetParam().expected);
}

// Holi fell on Monday 25 March 2024: the exchange last traded on Friday the 22nd.
const std::string kWeekBeforeHoli =
    chart_answer({}, {{2024y / 3 / 20, 100, 104, 99}, {2024y / 3 / 21, 101, 105, 100}, {2024y / 3 / 22, 102, 103, 101}});

// The answer is the last point on or before the date: for the 25th that is the 22nd, with close
// 102 or high 103, and asking for the 21st ignores the 22nd. Closes fall back to adjusted closes
// only when no close list exists. A close list of nulls, an empty window, a chart error or a
// missing high all answer null rather than failing.
INSTANTIATE_TEST_SUITE_P(
    Answers, PriceOn,
    ::testing::Values(
        PriceOnCase{"close_of_the_last_trading_day", "market_price_on", "2024-03-25", kWeekBeforeHoli,
                    {{"date", "2024-03-22"}, {"nav", 102}}},
        PriceOnCase{"high_of_the_last_trading_day", "market_price_high_on", "2024-03-25", kWeekBeforeHoli,
                    {{"date", "2024-03-22"}, {"nav", 103}}},
        PriceOnCase{"points_after_the_date_are_ignored", "market_price_on", "2024-03-21", kWeekBeforeHoli,
                    {{"date", "2024-03-21"}, {"nav", 101}}},
        PriceOnCase{"no_close_list_falls_back_to_adjusted_close", "market_price_on", "2024-03-25",
                    R"({"chart":{"result":[{"meta":{"currency":"INR"},"timestamp":[)" +
                        std::to_string(testing::utc_seconds(2024y / 3 / 22)) +
                        R"(],"indicators":{"quote":[{"high":[103]}],"adjclose":[{"adjclose":[99.5]}]}}]}})",
                    {{"date", "2024-03-22"}, {"nav", 99.5}}},
        PriceOnCase{"a_close_list_of_nulls_does_not_fall_back", "market_price_on", "2024-03-25",
                    chart_answer({}, {{2024y / 3 / 22, std::nullopt, 103, 99.5}}), nullptr},
        PriceOnCase{"no_trade_in_the_window", "market_price_on", "2024-04-15", chart_answer({.price = 102}, {}),
                    nullptr},
        PriceOnCase{"no_result_is_null_not_an_error", "market_price_high_on", "2024-03-25",
                    chart_error_answer("Data doesn't exist for startDate"), nullptr},
        PriceOnCase{"high_has_no_fallback", "market_price_high_on", "2024-03-25",
                    chart_answer({}, {{2024y / 3 / 22, 102, std::nullopt, 102}}), nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ChartCommands, PriceOnAnUnreadableDateFailsWithoutARequest) {
  for (const char* command : {"market_price_on", "market_price_high_on"}) {
    // 05-01-2024 is not in YYYY-MM-DD form, so both commands fail before any request is made.
    auto answer = call(command, {{"symbol", "ABC.NS"}, {"date", "05-01-2024"}});
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error(), "input is not a valid date (expected YYYY-MM-DD): 05-01-2024");
  }
  EXPECT_TRUE(chart.requests().empty());
}

TEST_F(ChartCommands, PriceOnFailsWhenTheAnswerIsNotJson) {
  // A chart error answers null, but a body that is not JSON fails the command.
  chart.answer(kChart + "ABC.NS", "Service Unavailable", 503);
  auto answer = call("market_price_on", {{"symbol", "ABC.NS"}, {"date", "2024-03-25"}});
  ASSERT_FALSE(answer.has_value());
  EXPECT_THAT(answer.error(), StartsWith("error decoding response body: "));
}

TEST_F(ChartCommands, ArgumentsOfTheWrongTypeAreRefusedBeforeAnyRequest) {
  // symbols must be a list; a single string is refused before any request is made.
  auto answer = call("market_quotes", {{"symbols", "ABC.NS"}});
  ASSERT_FALSE(answer.has_value());
  EXPECT_THAT(answer.error(), StartsWith("invalid args `symbols` for command `market_quotes`: "));
  answer = call("market_price_on", {{"symbol", "ABC.NS"}});
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error(),
            "invalid args `date` for command `market_price_on`: command market_price_on missing required key date");
  EXPECT_TRUE(chart.requests().empty());
}

}  // namespace
}  // namespace corvane
