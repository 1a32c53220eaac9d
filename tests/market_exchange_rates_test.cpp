/*
 * Drives the market_fx and market_fx_history commands against two fake HTTP services, one standing
 * in for a rates service and one for a chart/quote service. For market_fx, the tests show
 * three-letter codes other than INR being asked of the rates service in one request. Each returned
 * rate is inverted into rupees per unit. Any code left without a usable rate is then fetched as a
 * quote, one chart request per code. For market_fx_history, the tests show one rates-service
 * request over a date range, and its per-day INR values come back sorted by date.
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
using testing::chart_answer;
using testing::quote_answer;
using json = nlohmann::json;

// Path prefix of each chart request; the symbol follows it.
const std::string kChart = "/v8/finance/chart/";
// Query that every quote request carries after the symbol.
const std::string kQuoteQuery = "?range=5d&interval=1d";

class ExchangeRates : public ::testing::Test {
 protected:
  // Runs before each test body, so a test can still point an endpoint elsewhere afterwards, as the
  // unreachable-service tests do.
  void SetUp() override {
    test.app.platform().endpoints.fx_rates = rates.base_url();
    test.app.platform().endpoints.chart = chart.base_url();
  }

  // Fails the test when the command fails, and then returns null JSON so the caller's comparison
  // also fails instead of dereferencing an empty reply. The dump/parse round trip gives a value
  // that compares directly with the expected arrays.
  json fx(std::vector<std::string> currencies) {
    auto answer = testing::call_command(test.app, "market_fx", {{"currencies", currencies}});
    EXPECT_TRUE(answer.has_value()) << answer.error();
    return answer ? json::parse(answer->dump()) : json();
  }

  // Returns the raw reply so tests can check failures as well as results.
  testing::Reply fx_history(const std::string& currency, const std::string& start) {
    return testing::call_command(test.app, "market_fx_history", {{"currency", currency}, {"start", start}});
  }

  // Members are built in declaration order, so dir must come before test, which is built from
  // dir.path().
  testing::TempDir dir;
  testing::TestApp test{dir.path()};
  testing::FakeMarketService rates;
  testing::FakeMarketService chart;
};

// Builds one element in the shape market_fx answers.
json rate(const char* currency, double value, const char* date) {
  return {{"currency", currency}, {"rate", value}, {"date", date}};
}

// A list holding only INR, or codes that are not three letters long, answers an empty array
// without sending any request.
TEST_F(ExchangeRates, OnlyRupeesOrCodesOfAnotherLengthSendNothing) {
  EXPECT_EQ(fx({"INR"}), json::array());
  EXPECT_EQ(fx({"US", "USDT", "", "INR"}), json::array());
  EXPECT_TRUE(rates.requests().empty());
  EXPECT_TRUE(chart.requests().empty());
}

// USD comes from the rates service: 1 / 0.0125 = 80 rupees, dated by the answer's date. AED is
// absent there, so it comes from its quote with the quote's day. The rates request lists every
// code, comma-joined, and the '=' in the chart symbol is sent as %3D.
TEST_F(ExchangeRates, CodesTheRatesServiceLacksComeFromQuotes) {
  rates.answer("/latest", R"({"amount":1.0,"base":"INR","date":"2024-03-15","rates":{"USD":0.0125}})");
  chart.answer(kChart + "AEDINR=X", quote_answer(22.6, 2024y / 3 / 14));

  EXPECT_EQ(fx({"USD", "AED"}), json::array({rate("USD", 80, "2024-03-15"), rate("AED", 22.6, "2024-03-14")}));
  EXPECT_THAT(rates.requests(), ElementsAre("/latest?from=INR&to=USD,AED"));
  EXPECT_THAT(chart.requests(), ElementsAre(kChart + "AEDINR%3DX" + kQuoteQuery));
}

TEST_F(ExchangeRates, EveryCodeComesFromQuotesWhenTheRatesServiceIsDown) {
  test.app.platform().endpoints.fx_rates = testing::unreachable_base_url();
  chart.answer(kChart + "USDINR=X", quote_answer(83.1, 2024y / 3 / 15));
  // The price has no timestamp, so the EUR rate's date is empty.
  chart.answer(kChart + "EURINR=X", chart_answer({.price = 90.5}, {}));  // a price without a time
  // GBP has no quote either: it is left out, and the call still succeeds.
  EXPECT_EQ(fx({"USD", "GBP", "EUR"}), json::array({rate("USD", 83.1, "2024-03-15"), rate("EUR", 90.5, "")}));
}

// The 503 HTML answer gives no rates, so USD falls back to a quote. No quote is configured, so
// nothing is found and the result is still a success.
TEST_F(ExchangeRates, NoPriceFromEitherSourceIsAnEmptySuccess) {
  rates.answer("/latest", "<html>Service Unavailable</html>", 503);
  EXPECT_EQ(fx({"USD"}), json::array());
  EXPECT_EQ(chart.requests().size(), 1u);
}

// A zero, a negative, a string and a null rate are all unusable, so each of the four codes costs
// one quote request.
TEST_F(ExchangeRates, UnusableRatesGoToTheFallback) {
  rates.answer("/latest", R"({"base":"INR","rates":{"USD":0,"EUR":-0.01,"GBP":"0.0095","JPY":null}})");
  for (const char* code : {"USDINR=X", "EURINR=X", "GBPINR=X", "JPYINR=X"}) {
    chart.answer(kChart + code, quote_answer(1, 2024y / 3 / 15));
  }
  json answer = fx({"USD", "EUR", "GBP", "JPY"});
  ASSERT_EQ(answer.size(), 4u);
  EXPECT_EQ(chart.requests().size(), 4u);
}

// 1 / 5e-324 is infinite: that rate is left out of the rates service's part
// and comes from the quotes, while the other codes keep theirs.
TEST_F(ExchangeRates, ARateWithoutAFiniteInverseGoesToTheFallback) {
  rates.answer("/latest", R"({"date":"2024-03-15","rates":{"USD":5e-324,"EUR":0.0125}})");
  chart.answer(kChart + "USDINR=X", quote_answer(83.1, 2024y / 3 / 15));
  // Rates from the rates service come first and fallback quotes after them, so EUR precedes USD
  // although USD was asked for first.
  EXPECT_EQ(fx({"USD", "EUR"}), json::array({rate("EUR", 80, "2024-03-15"), rate("USD", 83.1, "2024-03-15")}));
}

// A quote price of zero or below gives no rate, so only GBP remains.
TEST_F(ExchangeRates, QuotesGiveOnlyPositiveRates) {
  test.app.platform().endpoints.fx_rates = testing::unreachable_base_url();
  chart.answer(kChart + "USDINR=X", quote_answer(0, 2024y / 3 / 15));
  chart.answer(kChart + "EURINR=X", quote_answer(-90.5, 2024y / 3 / 15));
  chart.answer(kChart + "GBPINR=X", quote_answer(105.2, 2024y / 3 / 15));
  EXPECT_EQ(fx({"USD", "EUR", "GBP"}), json::array({rate("GBP", 105.2, "2024-03-15")}));
}

// Repeated codes each get an entry. With no date in the answer, the date is the empty string. The
// lookup in the answer is case-sensitive.
TEST_F(ExchangeRates, DuplicatesStayAndAMissingDateIsEmpty) {
  rates.answer("/latest", R"({"base":"INR","rates":{"USD":0.0125}})");
  EXPECT_EQ(fx({"USD", "usd", "USD"}), json::array({rate("USD", 80, ""), rate("USD", 80, "")}));
  EXPECT_EQ(chart.requests().size(), 1u);  // "usd" is not in the answer
}

// The code is percent-encoded inside the to parameter, and its rate 0.5 inverts to 2.
TEST_F(ExchangeRates, OddCodesCannotAddQueryParameters) {
  rates.answer("/latest", R"({"base":"INR","rates":{"A&B":0.5}})");
  EXPECT_EQ(fx({"A&B"}), json::array({rate("A&B", 2, "")}));
  EXPECT_THAT(rates.requests(), ElementsAre("/latest?from=INR&to=A%26B"));
}

// The request path is the start date followed by "..", from the given currency to INR. Days come
// back sorted by date. Days without a numeric INR value are dropped: the EUR-only day, the string
// value and the non-object day. Unlike market_fx, no sign check applies here, so -1 is kept. A day
// after end_date is kept too.
TEST_F(ExchangeRates, HistoryReadsRupeesPerUnitByDate) {
  rates.answer("/2024-01-01..", R"({"amount":1.0,"base":"USD","start_date":"2024-01-02","end_date":"2024-01-05",
      "rates":{"2024-01-03":{"INR":83.25},"2024-01-02":{"INR":83.1},"2024-01-04":{"EUR":0.91},
               "2024-01-05":{"INR":"83.3"},"2024-01-08":5,"2024-01-09":{"INR":-1}}})");
  auto answer = fx_history("USD", "2024-01-01");
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ(answer->dump(),
            R"([{"date":"2024-01-02","nav":83.1},{"date":"2024-01-03","nav":83.25},{"date":"2024-01-09","nav":-1.0}])");
  EXPECT_THAT(rates.requests(), ElementsAre("/2024-01-01..?from=USD&to=INR"));
}

// Both arguments are form-encoded: '/' as %2F, a space as '+', and '&' and '=' as %26 and %3D.
// Neither can add a path segment or a query parameter.
TEST_F(ExchangeRates, HistoryArgumentsAreEncoded) {
  (void)fx_history("US D&to=EUR", "2024/01");
  EXPECT_THAT(rates.requests(), ElementsAre("/2024%2F01..?from=US+D%26to%3DEUR&to=INR"));
}

struct HistoryAnswerCase {
  const char* label;
  const char* body;
  int status;
};

// Reuses the ExchangeRates fixture, with one HistoryAnswerCase per instance.
class HistoryWithoutRates : public ExchangeRates, public ::testing::WithParamInterface<HistoryAnswerCase> {};

// A 404 answer, a rates member that is not an object, and an empty rates object all give an empty
// list, not an error.
TEST_P(HistoryWithoutRates, IsAnEmptyList) {
  rates.answer("/2024-01-01..", GetParam().body, GetParam().status);
  auto answer = fx_history("XYZ", "2024-01-01");
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ(answer->dump(), "[]");
}

INSTANTIATE_TEST_SUITE_P(Answers, HistoryWithoutRates,
                         ::testing::Values(HistoryAnswerCase{"unknown_currency", R"({"message":"not found"})", 404},
                                           HistoryAnswerCase{"rates_not_an_object", R"({"rates":[83.1]})", 200},
                                           HistoryAnswerCase{"no_days_in_range", R"({"rates":{}})", 200}),
                         [](const auto& info) { return std::string(info.param.label); });

// Unlike market_fx, history has no fallback, so a truncated body fails with the decoding prefix.
TEST_F(ExchangeRates, HistoryFailsWhenTheAnswerIsNotJson) {
  rates.answer("/2024-01-01..", R"({"rates":{"2024-01-02":{"INR":83)");
  auto answer = fx_history("USD", "2024-01-01");
  ASSERT_FALSE(answer.has_value());
  EXPECT_THAT(answer.error(), StartsWith("error decoding response body: "));
}

// The JSON reader's reason quotes the bytes it stopped at.
TEST_F(ExchangeRates, AnUnreadableAnswerIsWordedInValidUtf8) {
  // The body holds a byte sequence that is not valid UTF-8. The error text is expected to show it
  // with U+FFFD in its place.
  rates.answer("/2024-01-01..", "{\"rates\":\"caf\xC3\x28\"}");
  auto answer = fx_history("USD", "2024-01-01");
  ASSERT_FALSE(answer.has_value());
  EXPECT_THAT(answer.error(), StartsWith("error decoding response body: "));
  EXPECT_THAT(answer.error(), HasSubstr("caf\uFFFD("));
}

}  // namespace
}  // namespace corvane
