/*
 * Builds chart-service answer texts for tests: a meta block from whichever optional fields are
 * set, plus per-bar timestamp, close, high and adjusted-close arrays, or an error object instead.
 * quote_answer reduces to the same shape with one bar.
 */
#include "support/fake_chart_answers.h"

#include <nlohmann/json.hpp>

namespace corvane::testing {

namespace {
template <typename T>
nlohmann::ordered_json or_null(const std::optional<T>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}
}  // namespace

std::int64_t utc_seconds(std::chrono::year_month_day day, int hour) {
  // Days since the epoch times 86400 plus the hour, so 1970-01-02 at hour 9 gives 86400 + 32400 =
  // 118800.
  return std::chrono::sys_days(day).time_since_epoch().count() * 86400 + hour * 3600;
}

std::string chart_answer(const ChartMeta& meta, const std::vector<ChartBar>& bars) {
  nlohmann::ordered_json meta_json = {{"symbol", "FAKE"}, {"exchangeName", "NSI"}};
  if (meta.currency) meta_json["currency"] = *meta.currency;
  if (meta.price) meta_json["regularMarketPrice"] = *meta.price;
  if (meta.day) meta_json["regularMarketTime"] = utc_seconds(*meta.day);
  if (meta.previous_close) meta_json["chartPreviousClose"] = *meta.previous_close;

  auto timestamps = nlohmann::ordered_json::array();
  auto closes = nlohmann::ordered_json::array();
  auto highs = nlohmann::ordered_json::array();
  auto adjcloses = nlohmann::ordered_json::array();
  for (const ChartBar& bar : bars) {
    timestamps.push_back(utc_seconds(bar.day));
    // A missing value becomes null in place, so every array keeps one entry per bar and index i
    // always refers to the same day.
    closes.push_back(or_null(bar.close));
    highs.push_back(or_null(bar.high));
    adjcloses.push_back(or_null(bar.adjclose));
  }
  nlohmann::ordered_json result = {{"meta", meta_json}};
  if (!bars.empty()) {
    result["timestamp"] = timestamps;
    // The open array reuses the closes, so every bar opens at its close.
    nlohmann::ordered_json quote = {{"open", closes}, {"high", highs}, {"close", closes}};
    nlohmann::ordered_json adjclose = {{"adjclose", adjcloses}};
    result["indicators"] = {{"quote", nlohmann::ordered_json::array({quote})},
                            {"adjclose", nlohmann::ordered_json::array({adjclose})}};
  } else {
    // The service's shape for a range without trading days.
    result["indicators"] = {{"quote", nlohmann::ordered_json::array({nlohmann::ordered_json::object()})}};
  }
  nlohmann::ordered_json chart = {{"result", nlohmann::ordered_json::array({result})}, {"error", nullptr}};
  return nlohmann::ordered_json({{"chart", chart}}).dump();
}

std::string quote_answer(double price, std::chrono::year_month_day day, const std::string& currency) {
  // One bar on the given day whose close, high and adjusted close all equal the price, with that
  // day and price repeated in the meta.
  return chart_answer(ChartMeta{.currency = currency, .price = price, .day = day}, {{day, price, price, price}});
}

std::string chart_error_answer(const std::string& description) {
  return nlohmann::ordered_json(
             {{"chart", {{"result", nullptr}, {"error", {{"code", "Not Found"}, {"description", description}}}}}})
      .dump();
}

}  // namespace corvane::testing
