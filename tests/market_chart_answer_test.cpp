/*
 * Checks how chart-service JSON is read into quotes, price points, dividends and splits, with no
 * network involved. The chart and series helpers splice text into the chart/result envelope. Each
 * parameterised suite pairs a labelled answer with the exact value expected, and the label becomes
 * the test name. Timestamps are fixed epoch seconds, so each expected date string is the UTC day
 * of one of the kMar constants.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "providers/chart_answer.h"

namespace corvane {
namespace {

// 10:00 UTC (the Indian close) on a few March 2024 days.
constexpr long long kMar12 = 1710237600;
// The days are spaced unevenly so that cases about "the point before" and "a later day" get
// distinct dates. Adding 3600 or 60 seconds to a constant still lands on the same UTC day.
constexpr long long kMar14 = 1710410400;
constexpr long long kMar15 = 1710496800;
constexpr long long kMar18 = 1710756000;

// Timestamps enter the JSON as integer text. Cases append ".5" or ".0" to this text to get a
// fractional time or a time written as a decimal.
std::string ts(long long seconds) { return std::to_string(seconds); }

// A chart answer whose only result is `result` (a JSON object text).
ServiceJson chart(const std::string& result) {
  // The result text is spliced in unchecked, so each case's result must itself be a single JSON
  // object for the answer to parse as intended.
  return ServiceJson::parse(R"({"chart":{"result":[)" + result + R"(],"error":null}})");
}

std::string series(const std::string& timestamps, const std::string& closes) {
  // Both arguments are raw comma-separated JSON literals. This lets cases inject null, text such
  // as "8", or lists of unequal length. The output has no braces, so callers wrap it in {} or add
  // it after a meta member and a comma.
  return R"("timestamp":[)" + timestamps + R"(],"indicators":{"quote":[{"close":[)" + closes + "]}]}";
}

// The name generator below returns label, so it must be a valid test name. expected is compared
// whole with ==.
struct QuoteCase {
  const char* label;
  std::string result;
  Quote expected;
};

class ReadQuote : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(ReadQuote, TakesPriceDateAndPreviousClose) {
  // The symbol passed here matches the one the quote helper puts into every expected Quote.
  EXPECT_EQ(read_quote(chart(GetParam().result), "ABC.NS"), GetParam().expected);
}

// Builds the expected Quote for ABC.NS. Currency defaults to INR because most cases send it in
// meta, and the last member is left empty.
Quote quote(std::optional<double> price, std::optional<double> prev_close, std::optional<std::string> date,
            std::optional<std::string> currency = "INR") {
  return Quote{"ABC.NS", price, prev_close, std::move(currency), std::move(date), std::nullopt};
}

// A series point is an integer timestamp paired with a numeric close. Pairing stops at the shorter
// list, and a close of 0 still counts. If meta has no usable time, or the last point's day is
// later than meta's, that point gives price and date; otherwise meta's price (even a missing one)
// and date stay. prev_close is the close of the latest point before that day, else meta
// previousClose, else a numeric chartPreviousClose. Example: meta at Mar15 with points Mar14 99,
// Mar15 100, Mar18 102 gives price 102, prev 100, date Mar18.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReadQuote,
    ::testing::Values(
        QuoteCase{"meta_time_on_the_last_point_day_keeps_meta_price",
                  R"({"meta":{"currency":"INR","regularMarketPrice":101,"regularMarketTime":)" + ts(kMar15 + 3600) +
                      R"(,"previousClose":90},)" + series(ts(kMar12) + "," + ts(kMar14) + "," + ts(kMar15), "98,99,100.5") + "}",
                  quote(101, 99, "2024-03-15")},
        QuoteCase{"last_point_after_meta_time_wins",
                  R"({"meta":{"currency":"INR","regularMarketPrice":101,"regularMarketTime":)" + ts(kMar15) + "}," +
                      series(ts(kMar14) + "," + ts(kMar15) + "," + ts(kMar18), "99,100,102") + "}",
                  quote(102, 100, "2024-03-18")},
        QuoteCase{"no_meta_time_takes_last_point",
                  R"({"meta":{"currency":"INR","regularMarketPrice":50},)" + series(ts(kMar14) + "," + ts(kMar15), "99,100") + "}",
                  quote(100, 99, "2024-03-15")},
        QuoteCase{"meta_only",
                  R"({"meta":{"currency":"INR","regularMarketPrice":10,"regularMarketTime":)" + ts(kMar15) +
                      R"(,"previousClose":9}})",
                  quote(10, 9, "2024-03-15")},
        QuoteCase{"chart_previous_close_when_previous_close_is_not_a_number",
                  R"({"meta":{"currency":"INR","regularMarketPrice":10,"regularMarketTime":)" + ts(kMar15) +
                      R"(,"previousClose":"9","chartPreviousClose":8}})",
                  quote(10, 8, "2024-03-15")},
        QuoteCase{"only_point_on_the_final_day_leaves_meta_previous_close",
                  R"({"meta":{"currency":"INR","regularMarketPrice":10,"regularMarketTime":)" + ts(kMar15) +
                      R"(,"previousClose":9},)" + series(ts(kMar15), "10.5") + "}",
                  quote(10, 9, "2024-03-15")},
        QuoteCase{"meta_price_missing_on_the_last_point_day_stays_missing",
                  R"({"meta":{"currency":"INR","regularMarketTime":)" + ts(kMar15) + "}," +
                      series(ts(kMar14) + "," + ts(kMar15), "99,100") + "}",
                  quote(std::nullopt, 99, "2024-03-15")},
        QuoteCase{"no_meta", "{" + series(ts(kMar14) + "," + ts(kMar15), "99,100") + "}",
                  quote(100, 99, "2024-03-15", std::nullopt)},
        QuoteCase{"empty_result", "{}", quote(std::nullopt, std::nullopt, std::nullopt, std::nullopt)},
        QuoteCase{"minor_unit_currency_unchanged",
                  R"({"meta":{"currency":"GBp","regularMarketPrice":250.5,"regularMarketTime":)" + ts(kMar15) + "}}",
                  quote(250.5, std::nullopt, "2024-03-15", "GBp")},
        QuoteCase{"null_closes_and_fractional_timestamps_are_not_points",
                  R"({"meta":{"currency":"INR","regularMarketPrice":101,"regularMarketTime":)" + ts(kMar15) + "}," +
                      series(ts(kMar14) + "," + ts(kMar15) + ".5," + ts(kMar18), "99,77,null") + "}",
                  quote(101, 99, "2024-03-15")},
        QuoteCase{"zero_close_still_counts_as_the_latest_point",
                  R"({"meta":{"currency":"INR","regularMarketPrice":101,"regularMarketTime":)" + ts(kMar15) + "}," +
                      series(ts(kMar14) + "," + ts(kMar18), "99,0") + "}",
                  quote(0, 99, "2024-03-18")},
        QuoteCase{"lists_of_unequal_length_pair_up_to_the_shorter",
                  R"({"meta":{"currency":"INR"},)" + series(ts(kMar12) + "," + ts(kMar14) + "," + ts(kMar18), "98,99") + "}",
                  quote(99, 98, "2024-03-14")},
        QuoteCase{"time_beyond_int64_is_no_time",
                  R"({"meta":{"currency":"INR","regularMarketPrice":5,"regularMarketTime":9223372036854775808},)" +
                      series(ts(kMar14), "99") + "}",
                  quote(99, std::nullopt, "2024-03-14")},
        QuoteCase{"quote_indicator_of_the_wrong_shape_gives_no_points",
                  R"({"meta":{"currency":"INR","regularMarketPrice":5,"regularMarketTime":)" + ts(kMar15) +
                      R"(},"timestamp":[)" + ts(kMar18) + R"(],"indicators":{"quote":[[1]]}})",
                  quote(5, std::nullopt, "2024-03-15")}),
    [](const auto& info) { return std::string(info.param.label); });

struct NoResultCase {
  const char* label;
  const char* answer;
  const char* error;
};

class NoResult : public ::testing::TestWithParam<NoResultCase> {};

TEST_P(NoResult, QuoteCarriesTheDescriptionElseNoData) {
  ServiceJson answer = ServiceJson::parse(GetParam().answer);
  // None of these answers yields a result object. That includes [1,{"meta":{}}]: only the first
  // element is looked at.
  EXPECT_EQ(chart_result(answer), nullptr);
  // Only symbol and error are set, so price, prev_close, currency and date must all come back
  // empty.
  Quote expected{.symbol = "XYZ", .error = GetParam().error};
  EXPECT_EQ(read_quote(answer, "XYZ"), expected);
}

// A string description under chart.error is used as it is, even when empty. A missing chart
// member, a description that is not a string, or a top-level list all give the fixed text "No
// data".
INSTANTIATE_TEST_SUITE_P(
    Answers, NoResult,
    ::testing::Values(
        NoResultCase{"empty_list_with_description",
                     R"({"chart":{"result":[],"error":{"code":"Not Found","description":"No data found, symbol may be delisted"}}})",
                     "No data found, symbol may be delisted"},
        NoResultCase{"null_result_empty_description", R"({"chart":{"result":null,"error":{"description":""}}})", ""},
        NoResultCase{"first_element_not_an_object", R"({"chart":{"result":[1,{"meta":{}}]}})", "No data"},
        NoResultCase{"description_not_a_text", R"({"chart":{"error":{"description":404}}})", "No data"},
        NoResultCase{"not_a_chart_answer", R"({"finance":{"result":null}})", "No data"},
        NoResultCase{"top_level_list", "[]", "No data"}),
    [](const auto& info) { return std::string(info.param.label); });

struct SeriesCase {
  const char* label;
  std::string result;
  bool adjusted_first;
  std::vector<PricePoint> points;
};

class ChartPoints : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(ChartPoints, PairsPositiveValuesWithIntegerTimes) {
  EXPECT_EQ(read_chart_points(chart(GetParam().result), GetParam().adjusted_first), GetParam().points);
}

// Both lists carry different values (closes 10,11 against adjusted 9,10), so the expected numbers
// show which list was read.
const std::string kBothLists = R"({"timestamp":[)" + ts(kMar14) + "," + ts(kMar15) +
                               R"(],"indicators":{"quote":[{"close":[10,11]}],"adjclose":[{"adjclose":[9,10]}]}})";
// Each of these carries only one list, to show the fallback in each direction.
const std::string kCloseOnly = "{" + series(ts(kMar14) + "," + ts(kMar15), "10,11") + "}";
const std::string kAdjustedOnly =
    R"({"timestamp":[)" + ts(kMar14) + "," + ts(kMar15) + R"(],"indicators":{"adjclose":[{"adjclose":[9,10]}]}})";

// If the preferred list is missing or not an array, like the object {"0":9}, the other list is
// read. Only positive numbers paired with integer timestamps become points. A time written as
// 1710496800.0 or as 1e9 is not an integer, so of the seven mixed pairs only (kMar18+120, 9)
// survives. Output is in ascending date order, and equal dates keep answer order: kMar15+60 with 2
// comes before kMar15 with 3. No timestamp list, or no value list, gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Answers, ChartPoints,
    ::testing::Values(
        SeriesCase{"adjusted_first_reads_adjusted", kBothLists, true, {{"2024-03-14", 9}, {"2024-03-15", 10}}},
        SeriesCase{"adjusted_first_falls_back_to_close", kCloseOnly, true, {{"2024-03-14", 10}, {"2024-03-15", 11}}},
        SeriesCase{"adjusted_list_of_the_wrong_kind_falls_back",
                   R"({"timestamp":[)" + ts(kMar14) +
                       R"(],"indicators":{"quote":[{"close":[10]}],"adjclose":[{"adjclose":{"0":9}}]}})",
                   true, {{"2024-03-14", 10}}},
        SeriesCase{"close_first_reads_close", kBothLists, false, {{"2024-03-14", 10}, {"2024-03-15", 11}}},
        SeriesCase{"close_first_falls_back_to_adjusted", kAdjustedOnly, false, {{"2024-03-14", 9}, {"2024-03-15", 10}}},
        SeriesCase{"nulls_zeros_negatives_texts_and_fractional_times_skipped",
                   "{" + series(ts(kMar12) + "," + ts(kMar14) + "," + ts(kMar15) + ".0," + ts(kMar18) + ",1e9," + ts(kMar18 + 60) + "," + ts(kMar18 + 120),
                                "null,0,5,-1,7,\"8\",9") + "}",
                   false, {{"2024-03-18", 9}}},
        SeriesCase{"reverse_order_comes_out_ascending",
                   "{" + series(ts(kMar18) + "," + ts(kMar15) + "," + ts(kMar12), "3,2,1") + "}", false,
                   {{"2024-03-12", 1}, {"2024-03-15", 2}, {"2024-03-18", 3}}},
        SeriesCase{"equal_dates_keep_answer_order_and_are_not_merged",
                   "{" + series(ts(kMar15 + 60) + "," + ts(kMar14) + "," + ts(kMar15), "2,1,3") + "}", false,
                   {{"2024-03-14", 1}, {"2024-03-15", 2}, {"2024-03-15", 3}}},
        SeriesCase{"no_timestamp", R"({"indicators":{"quote":[{"close":[1,2]}]}})", true, {}},
        SeriesCase{"timestamp_not_a_list", R"({"timestamp":5,"indicators":{"quote":[{"close":[1]}]}})", false, {}},
        SeriesCase{"no_value_list", R"({"timestamp":[)" + ts(kMar14) + R"(],"indicators":{"quote":[]}})", false, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// An empty result list yields no points rather than a failure.
TEST(ChartPoints, NoResultGivesNoPoints) {
  EXPECT_TRUE(read_chart_points(ServiceJson::parse(R"({"chart":{"result":[]}})"), true).empty());
}

// Highs come from the quote's high list under the same positive-value rule, so the 0 high on Mar15
// is dropped. With no high list the reader returns nothing instead of using closes.
TEST(ChartHighs, ReadHighsWithoutFallingBackToCloses) {
  std::string highs = R"({"timestamp":[)" + ts(kMar14) + "," + ts(kMar15) +
                      R"(],"indicators":{"quote":[{"close":[10,11],"high":[12,0]}]}})";
  EXPECT_EQ(read_chart_highs(chart(highs)), (std::vector<PricePoint>{{"2024-03-14", 12}}));
  EXPECT_TRUE(read_chart_highs(chart(kCloseOnly)).empty());
}

struct EventsCase {
  const char* label;
  std::string events;  // the result's "events" member, or empty for none
  std::vector<PricePoint> dividends;
  std::vector<PricePoint> splits;
};

class DividendsAndSplitsOf : public ::testing::TestWithParam<EventsCase> {};

TEST_P(DividendsAndSplitsOf, KeepsOnlyUsableEvents) {
  // read_dividends_and_splits takes the result object itself, not a full chart answer, so the case
  // text is wrapped only in an events member.
  std::string result = GetParam().events.empty() ? "{}" : R"({"events":)" + GetParam().events + "}";
  DividendsAndSplits events = read_dividends_and_splits(ServiceJson::parse(result));
  EXPECT_EQ(events.dividends, GetParam().dividends);
  EXPECT_EQ(events.splits, GetParam().splits);
}

// Member names are ignored, and a member that is not an object, like "5":7, is skipped. A dividend
// needs a positive numeric amount and an integer date. A split needs a nonzero numerator and
// denominator and gives their ratio, e.g. 1 over 10 becomes 0.1. A ratio that overflows
// (1e300/1e-300) or rounds to zero (1e-300/1e300) is left out. Output is in date order, and lists
// of the wrong JSON kind give nothing.
INSTANTIATE_TEST_SUITE_P(
    Results, DividendsAndSplitsOf,
    ::testing::Values(
        EventsCase{"no_events", "", {}, {}},
        EventsCase{"dividends_only",
                   R"({"dividends":{"a":{"amount":8.5,"date":)" + ts(kMar15) + "}}}",
                   {{"2024-03-15", 8.5}}, {}},
        EventsCase{"zero_negative_and_textual_amounts_left_out",
                   R"({"dividends":{"1":{"amount":0,"date":)" + ts(kMar12) + R"(},"2":{"amount":-1,"date":)" + ts(kMar14) +
                       R"(},"3":{"amount":"4","date":)" + ts(kMar15) + R"(},"4":{"amount":2,"date":)" + ts(kMar18) +
                       R"(.5},"5":7,"6":{"amount":3,"date":)" + ts(kMar18) + "}}}",
                   {{"2024-03-18", 3}}, {}},
        EventsCase{"dividends_sorted_stably_whatever_the_member_names",
                   R"({"dividends":{"z":{"amount":2,"date":)" + ts(kMar18) + R"(},"y":{"amount":1,"date":)" + ts(kMar15) +
                       R"(},"a":{"amount":1.5,"date":)" + ts(kMar15 + 60) + "}}}",
                   {{"2024-03-15", 1}, {"2024-03-15", 1.5}, {"2024-03-18", 2}}, {}},
        EventsCase{"splits_ratios_and_zero_parts_left_out",
                   R"({"splits":{"1":{"numerator":2,"denominator":1,"date":)" + ts(kMar12) +
                       R"(},"2":{"numerator":0,"denominator":1,"date":)" + ts(kMar14) +
                       R"(},"3":{"numerator":5,"denominator":0,"date":)" + ts(kMar14) +
                       R"(},"4":{"numerator":5,"date":)" + ts(kMar14) +
                       R"(},"5":{"numerator":1,"denominator":10,"date":)" + ts(kMar18) + "}}}",
                   {}, {{"2024-03-12", 2}, {"2024-03-18", 0.1}}},
        EventsCase{"ratios_beyond_a_double_left_out",
                   R"({"splits":{"1":{"numerator":1e300,"denominator":1e-300,"date":)" + ts(kMar12) +
                       R"(},"2":{"numerator":1e-300,"denominator":1e300,"date":)" + ts(kMar14) +
                       R"(},"3":{"numerator":3,"denominator":2,"date":)" + ts(kMar18) + "}}}",
                   {}, {{"2024-03-18", 1.5}}},
        EventsCase{"event_lists_of_the_wrong_kind", R"({"dividends":[{"amount":1,"date":1}],"splits":"none"})", {}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace corvane
