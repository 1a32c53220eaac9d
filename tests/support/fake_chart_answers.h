// Answers of the chart endpoint in the shape the service sends, for the
// loopback fakes: a result with meta, timestamps at 10:00 UTC (the Indian
// close) and the quote and adjusted-close indicators, or the service's error
// answer without a result.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane::testing {

// Unix seconds of `hour`:00 UTC on `day`.
std::int64_t utc_seconds(std::chrono::year_month_day day, int hour = 10);

struct ChartBar {
  std::chrono::year_month_day day;
  std::optional<double> close;  // null in the answer when absent
  std::optional<double> high;
  std::optional<double> adjclose;
};

struct ChartMeta {
  std::optional<std::string> currency = "INR";
  std::optional<double> price;                        // regularMarketPrice
  std::optional<std::chrono::year_month_day> day;     // regularMarketTime, at 10:00 UTC
  std::optional<double> previous_close;               // chartPreviousClose
};

std::string chart_answer(const ChartMeta& meta, const std::vector<ChartBar>& bars);

// The price alone on `day`, as a five-day quote answer with one bar.
std::string quote_answer(double price, std::chrono::year_month_day day, const std::string& currency = "INR");

// {"chart":{"result":null,"error":{"code":"Not Found","description":<description>}}}
std::string chart_error_answer(const std::string& description);

}  // namespace corvane::testing
