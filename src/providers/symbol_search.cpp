/*
 * Queries the search endpoint and turns its quotes list into SearchHit values, keeping only
 * holdable kinds and the first hit for each normalised code. market_search builds a client and
 * asks for 12 quotes with no news or lists. It filters the answer through read_search_hits and
 * emits each hit through to_json as a JSON array.
 */
#include "providers/symbol_search.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "providers/chart_symbol.h"

namespace corvane {

namespace {

// Indices, currencies, options and futures have no place in a holding.
constexpr std::array<std::string_view, 4> kHoldableKinds = {"ETF", "EQUITY", "MUTUALFUND", "CRYPTOCURRENCY"};

std::string first_text(const ServiceJson& element, std::string_view preferred, std::string_view fallback) {
  // A preferred member that is missing or not text falls back to the other one, and when both are
  // absent the result is empty text.
  if (auto text = json_text(json_member(&element, preferred))) return *text;
  return json_text(json_member(&element, fallback)).value_or("");
}

}  // namespace

std::vector<SearchHit> read_search_hits(const ServiceJson& answer) {
  std::vector<SearchHit> hits;
  const ServiceJson* quotes = json_member(&answer, "quotes");
  if (quotes == nullptr || !quotes->is_array()) return hits;
  for (const ServiceJson& element : *quotes) {
    auto kind = json_text(json_member(&element, "quoteType"));
    auto code = json_text(json_member(&element, "symbol"));
    // An element without a text quoteType or symbol, or with a kind outside kHoldableKinds, is
    // skipped silently.
    if (!kind || !code || std::find(kHoldableKinds.begin(), kHoldableKinds.end(), *kind) == kHoldableKinds.end()) {
      continue;
    }
    SearchHit hit{normalize_symbol(*code), first_text(element, "longname", "shortname"),
                  first_text(element, "exchDisp", "exchange"), *kind};
    // Duplicates are compared after normalize_symbol, so two raw codes that normalise to the same
    // code keep only the earlier hit.
    bool seen = std::any_of(hits.begin(), hits.end(), [&](const SearchHit& other) { return other.symbol == hit.symbol; });
    if (!seen) hits.push_back(std::move(hit));
  }
  return hits;
}

nlohmann::ordered_json to_json(const SearchHit& hit) {
  nlohmann::ordered_json out;
  out["symbol"] = hit.symbol;
  out["name"] = hit.name;
  out["exchange"] = hit.exchange;
  out["kind"] = hit.kind;
  return out;
}

Answer market_search(CommandContext& context, std::string query) {
  auto client = build_http_client();
  // A client that cannot be built fails the command with the client's error text before any
  // request is sent.
  if (!client) return std::unexpected(client.error());
  auto answer = get_service_json(*client, context.platform.endpoints.search + "/v1/finance/search",
                                 {{"q", query}, {"quotesCount", "12"}, {"newsCount", "0"}, {"listsCount", "0"}});
  if (!answer) return std::unexpected(answer.error());
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const SearchHit& hit : read_search_hits(*answer)) out.push_back(to_json(hit));
  return out;
}

}  // namespace corvane
