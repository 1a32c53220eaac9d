/*
 * Implements the chart-service commands. Each one requests a chart with a client of its own,
 * except market_quotes, which hands the codes to fetch_quotes. history_with and price_on_with
 * share one flow: normalise the symbol, fetch the chart, read points with the chosen reader, and
 * turn the result into JSON. price_on_with also builds a period1/period2 window and picks the last
 * point on or before the asked date.
 */
#include "providers/chart_commands.h"

#include <cstdint>

#include "providers/chart_answer.h"
#include "providers/chart_service.h"
#include "providers/chart_symbol.h"
#include "providers/market_dates.h"

namespace corvane {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// The window before the asked date that still counts as "the price on it":
// long enough to span a holiday weekend or an exchange closure.
constexpr std::int64_t kDaysLookedBack = 10;

// The chart answer for the normalised `symbol`, with a client of its own.
std::expected<ServiceJson, std::string> request_chart(CommandContext& context, const std::string& symbol,
                                                      const HttpFields& query) {
  auto client = build_http_client();
  if (!client) return std::unexpected(client.error());
  // The code is normalised before it is sent, so "ABC-RR.NS" is requested as "ABC.NS".
  return fetch_chart(*client, context.platform.endpoints.chart, normalize_symbol(symbol), query);
}

Answer history_with(CommandContext& context, const std::string& symbol, const HttpFields& query,
                    bool adjusted_first) {
  auto answer = request_chart(context, symbol, query);
  if (!answer) return std::unexpected(answer.error());
  std::vector<PricePoint> points = read_chart_points(*answer, adjusted_first);
  // An answer that yields no points becomes an error, whether it is an error answer or a result
  // without positive values. The text is the service's description when one is present.
  if (points.empty()) return std::unexpected(chart_error_text(*answer, "No history"));
  return to_json(points);
}

Answer price_on_with(CommandContext& context, const std::string& symbol, const std::string& date,
                     std::vector<PricePoint> (*read_points)(const ServiceJson&)) {
  auto day = read_iso_date(date);
  if (!day) return std::unexpected(day.error());
  // *day times seconds per day gives Unix seconds, so *day counts days from the epoch. For day
  // number d the window runs from (d-10)*86400 to (d+1)*86400, which covers the whole asked day
  // and the 10 days before it.
  const HttpFields query = {{"period1", std::to_string((*day - kDaysLookedBack) * kSecondsPerDay)},
                            {"period2", std::to_string((*day + 1) * kSecondsPerDay)},
                            {"interval", "1d"}};
  auto answer = request_chart(context, symbol, query);
  if (!answer) return std::unexpected(answer.error());
  std::vector<PricePoint> points = read_points(*answer);
  for (auto it = points.rbegin(); it != points.rend(); ++it) {
    // The points are sorted by date, and YYYY-MM-DD strings compare like dates. Walking from the
    // end therefore finds the latest point on or before the date and skips any point after it.
    if (it->date <= date) return to_json(*it);
  }
  // null means no price in the window, which is an answer rather than an error.
  return nullptr;
}

std::vector<PricePoint> read_closes(const ServiceJson& answer) { return read_chart_points(answer, false); }

}  // namespace

Answer market_quotes(CommandContext& context, std::vector<std::string> symbols) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  // An empty list returns an empty array without building a client or sending a request.
  if (symbols.empty()) return out;
  auto quotes = fetch_quotes(context.platform.endpoints, symbols);
  if (!quotes) return std::unexpected(quotes.error());
  for (const Quote& quote : *quotes) out.push_back(to_json(quote));
  return out;
}

Answer market_history(CommandContext& context, std::string symbol) {
  return history_with(context, symbol, {{"range", "max"}, {"interval", "1mo"}}, true);
}

Answer market_history_weekly(CommandContext& context, std::string symbol) {
  return history_with(context, symbol, {{"range", "max"}, {"interval", "1wk"}}, false);
}

Answer market_dividends(CommandContext& context, std::string symbol) {
  auto answer = request_chart(context, symbol, {{"range", "max"}, {"interval", "1mo"}, {"events", "div,split"}});
  if (!answer) return std::unexpected(answer.error());
  const ServiceJson* result = chart_result(*answer);
  if (result == nullptr) return std::unexpected(chart_error_text(*answer, "No data"));
  return to_json(read_dividends_and_splits(*result));
}

Answer market_price_on(CommandContext& context, std::string symbol, std::string date) {
  return price_on_with(context, symbol, date, read_closes);
}

Answer market_price_high_on(CommandContext& context, std::string symbol, std::string date) {
  return price_on_with(context, symbol, date, read_chart_highs);
}

}  // namespace corvane
