/*
 * Gives rupee rates for foreign currency codes and a rupee rate history. market_fx keeps the
 * three-character codes other than "INR" and asks the rates service for the latest rates from INR.
 * It inverts those into rupees per unit, and for any code left unpriced it falls back to chart
 * quotes of "<code>INR=X" through fetch_quotes. The service's rates come first in the output and
 * the fallback quotes after them. market_fx_history reads the INR value for each date of a range.
 */
#include "providers/exchange_rates.h"

#include <algorithm>
#include <cmath>

#include "providers/chart_service.h"

namespace corvane {

namespace {

// The codes go into the query joined by ","; each is form-encoded first so
// that a code such as "A&B" cannot add a query parameter of its own.
std::string latest_rates_url(const std::string& base, const std::vector<std::string>& codes) {
  std::string url = base + "/latest?from=INR&to=";
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i > 0) url += ',';
    url += form_encode(codes[i]);
  }
  return url;
}

// quotes[i] answers codes[i], because fetch_quotes returns one quote per code in the order given.
std::vector<FxRate> quoted_rates(const std::vector<Quote>& quotes, const std::vector<std::string>& codes) {
  std::vector<FxRate> rates;
  for (std::size_t i = 0; i < quotes.size(); ++i) {
    // These quotes are already rupees per unit. A quote's price may be 0 or
    // below, which no rate is.
    if (quotes[i].price && *quotes[i].price > 0) {
      // A quote without a date gives an empty date string.
      rates.push_back({codes[i], *quotes[i].price, quotes[i].date.value_or("")});
    }
  }
  return rates;
}

}  // namespace

nlohmann::ordered_json to_json(const FxRate& rate) {
  nlohmann::ordered_json out;
  out["currency"] = rate.currency;
  out["rate"] = rate.rate;
  out["date"] = rate.date;
  return out;
}

std::vector<std::string> foreign_currency_codes(const std::vector<std::string>& codes) {
  std::vector<std::string> kept;
  std::copy_if(codes.begin(), codes.end(), std::back_inserter(kept),
               [](const std::string& code) { return code.size() == 3 && code != "INR"; });
  return kept;
}

std::vector<FxRate> read_latest_rates(const ServiceJson& answer, const std::vector<std::string>& codes) {
  std::vector<FxRate> rates;
  // Every rate takes the answer's single top-level date, which is empty when absent.
  const std::string date = json_text(json_member(&answer, "date")).value_or("");
  const ServiceJson* per_rupee = json_member(&answer, "rates");
  for (const std::string& code : codes) {
    auto units = json_number(json_member(per_rupee, code));
    if (!units || *units <= 0) continue;
    // 1 / 5e-324 is no number a rate can be (the answer would carry null).
    const double rate = 1 / *units;
    if (std::isfinite(rate)) rates.push_back({code, rate, date});
  }
  return rates;
}

std::vector<PricePoint> read_rate_history(const ServiceJson& answer) {
  std::vector<PricePoint> points;
  const ServiceJson* rates = json_member(&answer, "rates");
  if (rates == nullptr || !rates->is_object()) return points;
  // Each key of rates is a date. A day without a numeric "INR" is skipped, and the points are then
  // sorted by date.
  for (const auto& [date, day] : rates->items()) {
    if (auto rupees = json_number(json_member(&day, "INR"))) points.push_back({date, *rupees});
  }
  sort_by_date(points);
  return points;
}

Answer market_fx(CommandContext& context, std::vector<std::string> currencies) {
  const Endpoints& endpoints = context.platform.endpoints;
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  const std::vector<std::string> codes = foreign_currency_codes(currencies);
  if (codes.empty()) return out;

  auto client = build_http_client();
  if (!client) return std::unexpected(client.error());
  // An unreachable or unreadable rates service is no failure: the quotes
  // below stand in for every code.
  auto answer = get_service_json(*client, latest_rates_url(endpoints.fx_rates, codes));
  // A failed request is read as an empty object, which prices nothing, so every code falls back to
  // quotes.
  std::vector<FxRate> rates = read_latest_rates(answer ? *answer : ServiceJson::object(), codes);

  std::vector<std::string> missing;
  std::vector<std::string> quote_codes;
  for (const std::string& code : codes) {
    bool priced = std::any_of(rates.begin(), rates.end(), [&](const FxRate& rate) { return rate.currency == code; });
    if (priced) continue;
    missing.push_back(code);
    quote_codes.push_back(code + "INR=X");
  }
  if (!missing.empty()) {
    auto quotes = fetch_quotes(endpoints, quote_codes);
    // This fails only when no client can be built. A quote without a positive price is simply
    // dropped, so that code is missing from the output without an error.
    if (!quotes) return std::unexpected(quotes.error());
    std::vector<FxRate> fallback = quoted_rates(*quotes, missing);
    rates.insert(rates.end(), fallback.begin(), fallback.end());
  }
  for (const FxRate& rate : rates) out.push_back(to_json(rate));
  return out;
}

Answer market_fx_history(CommandContext& context, std::string currency, std::string start) {
  auto client = build_http_client();
  if (!client) return std::unexpected(client.error());
  // start is form-encoded before it is joined with ".." into the path.
  auto answer = get_service_json(*client, context.platform.endpoints.fx_rates + "/" + form_encode(start) + "..",
                                 {{"from", currency}, {"to", "INR"}});
  if (!answer) return std::unexpected(answer.error());
  return to_json(read_rate_history(*answer));
}

}  // namespace corvane
