/*
 * Serialises a Quote into an ordered JSON object whose six keys are always present, with each
 * empty optional written as null.
 */
#include "providers/quote.h"

namespace corvane {

namespace {
template <typename T>
nlohmann::ordered_json or_null(const std::optional<T>& value) {
  // An engaged optional converts through nlohmann's own conversion for T.
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}
}  // namespace

nlohmann::ordered_json to_json(const Quote& quote) {
  nlohmann::ordered_json out;
  out["symbol"] = quote.symbol;
  out["price"] = or_null(quote.price);
  out["prev_close"] = or_null(quote.prev_close);
  out["currency"] = or_null(quote.currency);
  out["date"] = or_null(quote.date);
  out["error"] = or_null(quote.error);
  return out;
}

}  // namespace corvane
