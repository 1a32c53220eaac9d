// Reading the JSON answers of the market services.
//
// Services are read leniently: a member that is missing or of another kind
// than expected reads as "absent" and the caller decides what that means
// (skip the entry, null, or its own error text). Nothing here throws for a
// surprising shape.
//
// Answers are parsed as ordered_json so that the members of an object keep
// the order the service wrote them in; lists of events built from them keep
// that order among entries of equal date.
#pragma once

#include <cstdint>
#include <expected>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/http_client.h"

namespace corvane {

using ServiceJson = nlohmann::ordered_json;

// GET of `url` (with `query` form-encoded) and its body read as JSON; the
// status is not examined. Errors: the client's text for a failed send or
// receive, "error decoding response body: <reason>" for a body that is not
// JSON.
[[nodiscard]] std::expected<ServiceJson, std::string> get_service_json(HttpClient& client, const std::string& url,
                                                                       const HttpFields& query = {});

// The member `key` of `value` when `value` is an object that has it, else null.
const ServiceJson* json_member(const ServiceJson* value, std::string_view key);
// Follows `keys` one member at a time; null as soon as one is missing.
const ServiceJson* json_path(const ServiceJson* value, std::initializer_list<std::string_view> keys);
// The first element of a non-empty list, else null.
const ServiceJson* json_first(const ServiceJson* value);

// A JSON number without fraction or exponent that fits a signed 64-bit value.
std::optional<std::int64_t> json_integer(const ServiceJson* value);
// Any JSON number, as a double.
std::optional<double> json_number(const ServiceJson* value);
std::optional<std::string> json_text(const ServiceJson* value);

}  // namespace corvane
