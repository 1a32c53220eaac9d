// Rupee values of foreign currencies: market_fx (today's rates) and
// market_fx_history (daily rates since a date), from a public service of
// daily reference rates, with the chart service's currency quotes as the
// fallback for today's rates.
#pragma once

#include <string>
#include <vector>

#include "providers/price_point.h"
#include "providers/service_json.h"
#include "runtime/command.h"

namespace corvane {

struct FxRate {
  std::string currency;  // as asked
  double rate = 0;       // rupees for one unit
  std::string date;      // as the source gives it, or empty

  friend bool operator==(const FxRate&, const FxRate&) = default;
};

nlohmann::ordered_json to_json(const FxRate& rate);

// The codes worth asking for: exactly three bytes and not "INR", in order,
// duplicates kept.
std::vector<std::string> foreign_currency_codes(const std::vector<std::string>& codes);

// The rates of `codes` in a "latest?from=INR" answer, in the order of
// `codes`: 1 / rates.<code> for a value above 0 whose inverse is finite (the
// service quotes units of the currency per rupee), dated with the answer's
// `date` text or empty.
std::vector<FxRate> read_latest_rates(const ServiceJson& answer, const std::vector<std::string>& codes);

// One point per member of `rates` whose value holds a numeric `INR`, dated by
// the member name, sorted by date (stable). No `rates` object gives none.
std::vector<PricePoint> read_rate_history(const ServiceJson& answer);

// A list of FxRate: the rates service's first, then the chart service's
// quotes of "<CODE>INR=X" with a price above 0 for the codes it did not
// price. Codes neither prices are left out. Fails only when an HTTP client cannot be built.
Answer market_fx(CommandContext& context, std::vector<std::string> currencies);

// A list of PricePoint (rupees per unit) since `start`. Fails with the
// client's text when the request or the JSON reading fails.
Answer market_fx_history(CommandContext& context, std::string currency, std::string start);

}  // namespace corvane
