// Quote: the latest price of one code, one element of the market_quotes
// answer. A code that could not be priced still gets a Quote, with `error`
// saying why and the values null.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace corvane {

struct Quote {
  std::string symbol;  // exactly as the caller asked, never the normalised code
  std::optional<double> price;
  std::optional<double> prev_close;
  std::optional<std::string> currency;  // as the service writes it ("GBp" stays)
  std::optional<std::string> date;      // YYYY-MM-DD, UTC, of `price`
  std::optional<std::string> error;

  friend bool operator==(const Quote&, const Quote&) = default;
};

// Keys symbol, price, prev_close, currency, date, error in that order; an
// absent value is null.
nlohmann::ordered_json to_json(const Quote& quote);

}  // namespace corvane
