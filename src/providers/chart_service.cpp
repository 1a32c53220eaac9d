/*
 * Fetches quotes from the chart endpoint. fetch_quotes sends one asynchronous request per code,
 * each with its own client, then finds the newest date among the answers. Each ".NS" quote dated
 * before that is retried under its "-RR.NS" and "-IV.NS" codes, one request at a time, on a client
 * built at the start. fetch_quote_as separates the code that is sent from the symbol that is
 * reported, so a retried quote still carries the code that was asked.
 */
#include "providers/chart_service.h"

#include <future>
#include <optional>
#include <string_view>

#include "providers/chart_answer.h"
#include "providers/chart_symbol.h"

namespace corvane {

namespace {

constexpr std::string_view kExchangeSuffix = ".NS";

const HttpFields kQuoteQuery = {{"range", "5d"}, {"interval", "1d"}};

// The quote of `request_code` sent unchanged, answered under `symbol`.
Quote fetch_quote_as(HttpClient& client, const std::string& chart_base, const std::string& request_code,
                     const std::string& symbol) {
  auto answer = fetch_chart(client, chart_base, request_code, kQuoteQuery);
  if (!answer) return Quote{.symbol = symbol, .error = answer.error()};
  return read_quote(*answer, symbol);
}

// A client may serve one thread only, so each request in flight has its own.
std::vector<Quote> fetch_all_at_once(const std::string& chart_base, const std::vector<std::string>& codes) {
  std::vector<std::future<Quote>> pending;
  pending.reserve(codes.size());
  for (const std::string& code : codes) {
    // The lambda holds references to chart_base and an element of codes. Both outlive it because
    // every future is waited on with get() before this function returns.
    pending.push_back(std::async(std::launch::async, [&chart_base, &code] {
      auto client = build_http_client();
      if (!client) return Quote{.symbol = code, .error = client.error()};
      return fetch_quote(*client, chart_base, code);
    }));
  }
  std::vector<Quote> quotes;
  quotes.reserve(codes.size());
  // Results are collected in the order of codes, not of completion, so quotes[i] answers codes[i].
  for (auto& quote : pending) quotes.push_back(quote.get());
  return quotes;
}

std::optional<std::string> newest_date(const std::vector<Quote>& quotes) {
  std::optional<std::string> newest;
  for (const Quote& quote : quotes) {
    // Dates are YYYY-MM-DD strings, so string order is date order. Quotes without a date are
    // skipped.
    if (quote.date && (!newest || *quote.date > *newest)) newest = quote.date;
  }
  return newest;
}

// The part before ".NS" of a plain exchange code whose quote lags the newest
// date of the call; none for every other code.
std::optional<std::string> stale_exchange_stem(const std::string& asked, const Quote& quote,
                                               const std::optional<std::string>& newest) {
  if (!asked.ends_with(kExchangeSuffix) || !quote.date || !newest || !(*quote.date < *newest)) return std::nullopt;
  std::string stem = asked.substr(0, asked.size() - kExchangeSuffix.size());
  // "ABC.NS" gives the stem "ABC". "ABC-RR.NS" and a bare ".NS" give none, because of the '-' and
  // the empty stem.
  if (stem.empty() || stem.find('-') != std::string::npos) return std::nullopt;
  return stem;
}

bool is_newer_price(const Quote& alternative, const Quote& stale) {
  // The alternative must carry a price and a date, have no error, and be dated strictly later.
  // stale.date is present because stale_exchange_stem required it.
  return alternative.price && alternative.date && !alternative.error && *alternative.date > *stale.date;
}

Quote replace_stale(const Quote& stale, const Quote& alternative) {
  return Quote{
      .symbol = stale.symbol,
      .price = alternative.price,
      .prev_close = stale.price ? stale.price : alternative.prev_close,
      .currency = stale.currency ? stale.currency : alternative.currency,
      .date = alternative.date,
      .error = std::nullopt,
  };
}

}  // namespace

std::expected<ServiceJson, std::string> fetch_chart(HttpClient& client, const std::string& chart_base,
                                                    const std::string& code, const HttpFields& query) {
  return get_service_json(client, chart_base + "/v8/finance/chart/" + form_encode(code), query);
}

Quote fetch_quote(HttpClient& client, const std::string& chart_base, const std::string& code) {
  return fetch_quote_as(client, chart_base, normalize_symbol(code), code);
}

std::expected<std::vector<Quote>, std::string> fetch_quotes(const Endpoints& endpoints,
                                                            const std::vector<std::string>& codes) {
  auto client = build_http_client();
  // This client is used only for the retries, yet failing to build it fails the whole call even
  // when no retry is needed.
  if (!client) return std::unexpected(client.error());
  std::vector<Quote> quotes = fetch_all_at_once(endpoints.chart, codes);

  const std::optional<std::string> newest = newest_date(quotes);
  for (std::size_t i = 0; i < quotes.size(); ++i) {
    auto stem = stale_exchange_stem(codes[i], quotes[i], newest);
    if (!stem) continue;
    // "-RR.NS" is tried before "-IV.NS", and the first newer answer stops the loop.
    for (std::string_view listing : {"-RR.NS", "-IV.NS"}) {
      Quote alternative = fetch_quote_as(*client, endpoints.chart, *stem + std::string(listing), codes[i]);
      if (is_newer_price(alternative, quotes[i])) {
        quotes[i] = replace_stale(quotes[i], alternative);
        break;
      }
    }
  }
  return quotes;
}

}  // namespace corvane
