// Reading an answer of the chart endpoint ("/v8/finance/chart/<code>").
//
// Only these members are read; everything else is ignored:
//   chart.result[0]                 "the result", when it is an object
//   chart.error.description         the error text when there is no result
//   result.meta.{regularMarketPrice, regularMarketTime, previousClose,
//                chartPreviousClose, currency}
//   result.timestamp                integer Unix seconds
//   result.indicators.quote[0].{close, high}, result.indicators.adjclose[0].adjclose
//                                   numbers or nulls, parallel to timestamp
//   result.events.{dividends, splits}
// Every date is the UTC date of a timestamp. A member of an unexpected kind
// counts as missing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "providers/price_point.h"
#include "providers/quote.h"
#include "providers/service_json.h"

namespace corvane {

// chart.result[0] when it is an object, else null ("no result").
const ServiceJson* chart_result(const ServiceJson& answer);

// The error of an answer without a result: chart.error.description when it
// is a text (an empty one stays empty), else `fallback`.
std::string chart_error_text(const ServiceJson& answer, std::string_view fallback);

// The points of a series with a value above 0 at an integer timestamp,
// sorted by date (stable). With `adjusted_first` the adjusted close is read
// when it is a list and the close otherwise; without it the close first and
// the adjusted close only when there is no close list. Empty without a
// result, a timestamp list or a value list.
std::vector<PricePoint> read_chart_points(const ServiceJson& answer, bool adjusted_first);

// The same for the day's highs, with no fallback list.
std::vector<PricePoint> read_chart_highs(const ServiceJson& answer);

// The dividends (amount above 0) and splits (numerator and denominator both
// above 0, a missing one counting as 0, and a finite ratio above 0) of a
// result, each sorted by date.
DividendsAndSplits read_dividends_and_splits(const ServiceJson& result);

// The quote of `symbol` from a "range=5d&interval=1d" answer. The last daily
// close wins over the meta price when it is dated after the meta time; the
// previous close is the close of the latest point dated before the quote's
// date, else the meta previous close. No result gives the error
// (description, else "No data") and null values.
Quote read_quote(const ServiceJson& answer, const std::string& symbol);

}  // namespace corvane
