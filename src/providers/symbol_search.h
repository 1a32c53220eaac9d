// market_search: trading codes for a typed text or an ISIN, from the search
// endpoint of the quote and chart service.
#pragma once

#include <string>
#include <vector>

#include "providers/service_json.h"
#include "runtime/command.h"

namespace corvane {

struct SearchHit {
  std::string symbol;    // the service's code after normalize_symbol
  std::string name;      // longname, else shortname, else empty
  std::string exchange;  // exchDisp, else exchange, else empty
  std::string kind;      // "ETF", "EQUITY", "MUTUALFUND" or "CRYPTOCURRENCY"

  friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

// The usable elements of the answer's `quotes` list in the service's order:
// objects of one of the four kinds with a text `symbol`; the first hit of a
// code wins. No list gives no hits.
std::vector<SearchHit> read_search_hits(const ServiceJson& answer);

nlohmann::ordered_json to_json(const SearchHit& hit);

// A list of SearchHit. Fails with the client's text when the request or the
// JSON reading fails.
Answer market_search(CommandContext& context, std::string query);

}  // namespace corvane
