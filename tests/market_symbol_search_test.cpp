/*
 * Checks read_search_hits, which picks holdable instruments out of a search answer's quotes list,
 * and the market_search command, which sends the query to a fake search service. Each hit carries
 * symbol, name, exchange and kind. The parameterised rows show the kind filter, the field
 * fallbacks, the symbol rewriting and the removal of duplicates. The command tests cover the exact
 * request, an empty search and both failures.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "providers/symbol_search.h"
#include "support/dispatch.h"
#include "support/fake_market_service.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;
using json = nlohmann::json;

struct HitsCase {
  const char* label;
  // Spliced into an otherwise fixed answer as its quotes member.
  std::string quotes;  // the answer's "quotes" member
  std::vector<SearchHit> hits;
};

class SearchHits : public ::testing::TestWithParam<HitsCase> {};

// Only quotes changes between cases; the other members of the answer stay constant.
TEST_P(SearchHits, KeepOnlyHoldableKindsOnce) {
  ServiceJson answer = ServiceJson::parse(R"({"explains":[],"count":3,"quotes":)" + GetParam().quotes +
                                          R"(,"news":[],"nav":[],"lists":[]})");
  EXPECT_EQ(read_search_hits(answer), GetParam().hits);
}

// Kept kinds are ETF, EQUITY, MUTUALFUND and CRYPTOCURRENCY, and only in upper case. INDEX,
// CURRENCY and OPTION are dropped, as are quotes whose symbol is missing or not a string, and
// non-object elements. The name is longname, falling back to shortname when longname is absent or
// not a string. The exchange is exchDisp, falling back to exchange the same way. An empty string
// counts as present, so B.NS gets empty fields. ABC-RR.NS is answered as ABC.NS, so the later
// ABC.NS is a duplicate, and the first hit of each symbol wins.
INSTANTIATE_TEST_SUITE_P(
    Answers, SearchHits,
    ::testing::Values(
        HitsCase{"every_holdable_kind",
                 R"([{"exchange":"NSI","shortname":"NIPPON GOLD","quoteType":"ETF","symbol":"GOLDBEES.NS","longname":"Nippon India ETF Gold BeES","exchDisp":"NSE"},
                     {"exchange":"BSE","shortname":"RELIANCE","quoteType":"EQUITY","symbol":"RELIANCE.BO","longname":"Reliance Industries Limited","exchDisp":"Bombay"},
                     {"exchange":"MUTUALFUND","shortname":"Axis Bluechip","quoteType":"MUTUALFUND","symbol":"0P0000XVAA.BO"},
                     {"exchange":"CCC","shortname":"Bitcoin INR","quoteType":"CRYPTOCURRENCY","symbol":"BTC-INR","exchDisp":"CCC"}])",
                 {{"GOLDBEES.NS", "Nippon India ETF Gold BeES", "NSE", "ETF"},
                  {"RELIANCE.BO", "Reliance Industries Limited", "Bombay", "EQUITY"},
                  {"0P0000XVAA.BO", "Axis Bluechip", "MUTUALFUND", "MUTUALFUND"},
                  {"BTC-INR", "Bitcoin INR", "CCC", "CRYPTOCURRENCY"}}},
        HitsCase{"indices_currencies_options_and_odd_cases_dropped",
                 R"([{"quoteType":"INDEX","symbol":"^NSEI","shortname":"NIFTY 50"},
                     {"quoteType":"CURRENCY","symbol":"USDINR=X"},
                     {"quoteType":"OPTION","symbol":"RELIANCE240328C03000000.NS"},
                     {"quoteType":"equity","symbol":"LOWER.NS"},
                     {"quoteType":"EQUITY","symbol":12345},
                     {"quoteType":"EQUITY"},
                     "EQUITY",
                     {"quoteType":"EQUITY","symbol":"KEPT.NS"}])",
                 {{"KEPT.NS", "", "", "EQUITY"}}},
        HitsCase{"same_code_twice_answers_the_first",
                 R"([{"quoteType":"EQUITY","symbol":"TCS.NS","longname":"Tata Consultancy Services"},
                     {"quoteType":"EQUITY","symbol":"TCS.NS","longname":"TCS again"}])",
                 {{"TCS.NS", "Tata Consultancy Services", "", "EQUITY"}}},
        HitsCase{"listing_suffix_normalised_and_then_deduplicated",
                 R"([{"quoteType":"EQUITY","symbol":"ABC-RR.NS","shortname":"ABC RR"},
                     {"quoteType":"EQUITY","symbol":"ABC.NS","shortname":"ABC"}])",
                 {{"ABC.NS", "ABC RR", "", "EQUITY"}}},
        HitsCase{"names_and_exchanges_fall_back",
                 R"([{"quoteType":"EQUITY","symbol":"A.NS","shortname":"Short A","exchange":"NSI"},
                     {"quoteType":"EQUITY","symbol":"B.NS","longname":"","shortname":"Short B","exchDisp":""},
                     {"quoteType":"EQUITY","symbol":"C.NS","longname":null,"shortname":"Short C","exchDisp":7,"exchange":"NSI"}])",
                 {{"A.NS", "Short A", "NSI", "EQUITY"}, {"B.NS", "", "", "EQUITY"}, {"C.NS", "Short C", "NSI", "EQUITY"}}},
        HitsCase{"empty_search", "[]", {}}, HitsCase{"quotes_not_a_list", R"({"0":{}})", {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SearchHits, AnswerWithoutQuotesHasNone) {
  // An error answer without a quotes member yields no hits.
  EXPECT_TRUE(read_search_hits(ServiceJson::parse(R"({"finance":{"error":{"code":"Bad Request"}}})")).empty());
}

class SearchCommand : public ::testing::Test {
 protected:
  // Each test starts against the fake search service.
  void SetUp() override { test.app.platform().endpoints.search = search.base_url(); }
  testing::Reply search_for(const std::string& query) {
    return testing::call_command(test.app, "market_search", {{"query", query}});
  }

  testing::TempDir dir;
  testing::TestApp test{dir.path()};
  testing::FakeMarketService search;
};

// The query is form-encoded, so the space, '&' and '=' cannot split it into parameters. Three
// fixed counts follow the query. The JSON keys come out in the order symbol, name, exchange, kind.
TEST_F(SearchCommand, SendsTheQueryFormEncoded) {
  search.answer("/v1/finance/search",
                R"({"quotes":[{"quoteType":"EQUITY","symbol":"HDFCBANK.NS","longname":"HDFC Bank Limited","exchDisp":"NSE"}]})");
  auto answer = search_for("hdfc bank&x=1");
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ(answer->dump(), R"([{"symbol":"HDFCBANK.NS","name":"HDFC Bank Limited","exchange":"NSE","kind":"EQUITY"}])");
  EXPECT_THAT(search.requests(),
              ElementsAre("/v1/finance/search?q=hdfc+bank%26x%3D1&quotesCount=12&newsCount=0&listsCount=0"));
}

TEST_F(SearchCommand, AnEmptySearchIsAnEmptyList) {
  // No matches is a success with an empty list.
  search.answer("/v1/finance/search", R"({"explains":[],"count":0,"quotes":[],"news":[]})");
  auto answer = search_for("zzzz");
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ(answer->dump(), "[]");
}

TEST_F(SearchCommand, FailsWhenTheAnswerIsNotJson) {
  // A truncated body fails with the decoding error; the 500 status is not what is reported.
  search.answer("/v1/finance/search", R"({"quotes":[{"quoteType":"EQ)", 500);
  auto answer = search_for("abc");
  ASSERT_FALSE(answer.has_value());
  EXPECT_THAT(answer.error(), StartsWith("error decoding response body: "));
}

TEST_F(SearchCommand, FailsWhenTheServiceCannotBeReached) {
  // The HTTP client's connection error text reaches the caller.
  test.app.platform().endpoints.search = testing::unreachable_base_url();
  auto answer = search_for("abc");
  ASSERT_FALSE(answer.has_value());
  EXPECT_THAT(answer.error(), ::testing::HasSubstr("Couldn't connect"));
}

}  // namespace
}  // namespace corvane
