// Requests to the chart endpoint of the quote and chart service.
//
// Every request is a GET of <chart base>/v8/finance/chart/<code form-encoded>
// with a query; the body is read as JSON whatever the status, so an error
// answer that carries the service's JSON is read like any other.
#pragma once

#include <expected>
#include <string>
#include <vector>

#include "net/endpoints.h"
#include "net/http_client.h"
#include "providers/quote.h"
#include "providers/service_json.h"

namespace corvane {

// The chart answer for `code` sent as given (not normalised). Error: the
// client's text, or the JSON reading's.
[[nodiscard]] std::expected<ServiceJson, std::string> fetch_chart(HttpClient& client, const std::string& chart_base,
                                                                  const std::string& code, const HttpFields& query);

// The quote of `code`, requested under its normalised code with
// "range=5d&interval=1d" and answered under `code` as asked. A failed
// request or an unreadable body becomes the quote's `error`.
Quote fetch_quote(HttpClient& client, const std::string& chart_base, const std::string& code);

// The quotes of `codes`, in their order, all requested at once (no limit, no
// de-duplication). Then each ".NS" quote dated before the newest date of the
// call is retried, one request at a time, under its "-RR.NS" and then its
// "-IV.NS" code, and replaced by the first of them with a newer price (the
// stale price becomes its previous close). Error: only the text of a client
// that cannot be built.
[[nodiscard]] std::expected<std::vector<Quote>, std::string> fetch_quotes(const Endpoints& endpoints,
                                                                          const std::vector<std::string>& codes);

}  // namespace corvane
