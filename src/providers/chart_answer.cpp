/*
 * Reads a chart answer into price series, dividend and split events, and one quote. chart_result
 * picks the result object, quote_list and adjclose_list find the value lists under indicators, and
 * pair_with_timestamps zips a value list with the timestamp list by index. The series readers keep
 * only positive values and sort them by date. read_quote instead uses every paired close to settle
 * the price, its date and the previous close. pair_with_timestamps, dividend_points and
 * split_points return an empty list when given a null pointer.
 */
#include "providers/chart_answer.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "providers/market_dates.h"

namespace corvane {

namespace {

// One Unix-second timestamp paired with the value at the same index.
struct TimedValue {
  std::int64_t time;
  double value;
};

const ServiceJson* list_or_null(const ServiceJson* value) {
  return value != nullptr && value->is_array() ? value : nullptr;
}

const ServiceJson* quote_list(const ServiceJson* result, std::string_view name) {
  return list_or_null(json_member(json_first(json_path(result, {"indicators", "quote"})), name));
}

const ServiceJson* adjclose_list(const ServiceJson* result) {
  return list_or_null(json_member(json_first(json_path(result, {"indicators", "adjclose"})), "adjclose"));
}

// timestamp[i] paired with values[i] below the shorter length, for an integer
// timestamp and a numeric value.
std::vector<TimedValue> pair_with_timestamps(const ServiceJson* result, const ServiceJson* values) {
  std::vector<TimedValue> pairs;
  const ServiceJson* timestamps = list_or_null(json_member(result, "timestamp"));
  if (timestamps == nullptr || values == nullptr) return pairs;
  // Lists of unequal length are cut to the shorter one: 5 timestamps and 4 closes pair only
  // indices 0 to 3. A null close fails json_number, so that index is dropped while the later
  // indices keep their own timestamps.
  const std::size_t count = std::min(timestamps->size(), values->size());
  for (std::size_t i = 0; i < count; ++i) {
    auto time = json_integer(&(*timestamps)[i]);
    auto value = json_number(&(*values)[i]);
    if (time && value) pairs.push_back({*time, *value});
  }
  return pairs;
}

std::vector<PricePoint> positive_points(const ServiceJson* result, const ServiceJson* values) {
  std::vector<PricePoint> points;
  for (const TimedValue& pair : pair_with_timestamps(result, values)) {
    // Zero and negative values are dropped here. The result is then sorted, so the readers do not
    // rely on the service's timestamp order.
    if (pair.value > 0) points.push_back({utc_date(pair.time), pair.value});
  }
  sort_by_date(points);
  return points;
}

std::vector<PricePoint> dividend_points(const ServiceJson* dividends) {
  std::vector<PricePoint> points;
  if (dividends == nullptr || !dividends->is_object()) return points;
  // dividends is walked as an object. Each member's value is one event, the key is not read, and
  // the date comes from the event's own "date".
  for (const ServiceJson& event : *dividends) {
    auto amount = json_number(json_member(&event, "amount"));
    auto date = json_integer(json_member(&event, "date"));
    if (amount && *amount > 0 && date) points.push_back({utc_date(*date), *amount});
  }
  sort_by_date(points);
  return points;
}

std::vector<PricePoint> split_points(const ServiceJson* splits) {
  std::vector<PricePoint> points;
  if (splits == nullptr || !splits->is_object()) return points;
  for (const ServiceJson& event : *splits) {
    auto date = json_integer(json_member(&event, "date"));
    // A missing or non-numeric part becomes 0, so the test below rejects it together with zero and
    // negative parts. For example, numerator 2 and denominator 1 give a ratio of 2.
    double numerator = json_number(json_member(&event, "numerator")).value_or(0);
    double denominator = json_number(json_member(&event, "denominator")).value_or(0);
    if (!date || numerator <= 0 || denominator <= 0) continue;
    // 1e300 / 1e-300 overflows and 1e-300 / 1e300 underflows to 0: neither
    // is a ratio.
    const double ratio = numerator / denominator;
    if (std::isfinite(ratio) && ratio > 0) points.push_back({utc_date(*date), ratio});
  }
  sort_by_date(points);
  return points;
}

}  // namespace

const ServiceJson* chart_result(const ServiceJson& answer) {
  const ServiceJson* first = json_first(json_path(&answer, {"chart", "result"}));
  return first != nullptr && first->is_object() ? first : nullptr;
}

std::string chart_error_text(const ServiceJson& answer, std::string_view fallback) {
  return json_text(json_path(&answer, {"chart", "error", "description"})).value_or(std::string(fallback));
}

std::vector<PricePoint> read_chart_points(const ServiceJson& answer, bool adjusted_first) {
  const ServiceJson* result = chart_result(answer);
  const ServiceJson* close = quote_list(result, "close");
  const ServiceJson* adjusted = adjclose_list(result);
  const ServiceJson* values = adjusted_first ? (adjusted != nullptr ? adjusted : close)
                                             : (close != nullptr ? close : adjusted);
  return positive_points(result, values);
}

std::vector<PricePoint> read_chart_highs(const ServiceJson& answer) {
  const ServiceJson* result = chart_result(answer);
  return positive_points(result, quote_list(result, "high"));
}

DividendsAndSplits read_dividends_and_splits(const ServiceJson& result) {
  const ServiceJson* events = json_member(&result, "events");
  return {dividend_points(json_member(events, "dividends")), split_points(json_member(events, "splits"))};
}

Quote read_quote(const ServiceJson& answer, const std::string& symbol) {
  Quote quote{.symbol = symbol};
  const ServiceJson* result = chart_result(answer);
  if (result == nullptr) {
    quote.error = chart_error_text(answer, "No data");
    return quote;
  }
  const ServiceJson* meta = json_member(result, "meta");
  std::optional<double> price = json_number(json_member(meta, "regularMarketPrice"));
  std::optional<std::int64_t> time = json_integer(json_member(meta, "regularMarketTime"));
  std::optional<double> prev_close = json_number(json_member(meta, "previousClose"));
  // chartPreviousClose is read only when previousClose is missing or not a number.
  if (!prev_close) prev_close = json_number(json_member(meta, "chartPreviousClose"));
  quote.currency = json_text(json_member(meta, "currency"));

  // Every numeric close counts here, zero and negative ones too; only the
  // series readers skip them.
  const std::vector<TimedValue> closes = pair_with_timestamps(result, quote_list(result, "close"));
  if (!closes.empty()) {
    const TimedValue& last = closes.back();
    // Dates are compared, not times. If the meta time is on 2024-03-05 and the last close is on
    // 2024-03-06, the close replaces the price and time. A close on the same UTC day as the meta
    // time does not. With no meta time, the last close is always taken.
    if (!time || utc_date(last.time) > utc_date(*time)) {
      price = last.value;
      time = last.time;
    }
  }
  if (time) {
    const std::string day = utc_date(*time);
    // Walks from the end of the list to the first close dated strictly before the quote's day, and
    // that close overrides the meta previous close. For example, closes dated 03-04, 03-05 and
    // 03-06 with quote day 03-06 give 03-05's close.
    for (auto it = closes.rbegin(); it != closes.rend(); ++it) {
      if (utc_date(it->time) < day) {
        prev_close = it->value;
        break;
      }
    }
    // Without any time, the quote has no date and keeps the meta previous close.
    quote.date = day;
  }
  quote.price = price;
  quote.prev_close = prev_close;
  return quote;
}

}  // namespace corvane
