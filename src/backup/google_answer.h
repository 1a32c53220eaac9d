// Reading the answer of a Google request that should carry JSON.
#pragma once

#include <expected>
#include <nlohmann/json.hpp>
#include <string>

#include "net/http_client.h"

namespace corvane {

// The JSON of an answer with a status below 400. Errors:
// describe_network_error when there was no answer, map_google_error for a
// status of 400 or more, the JSON reader's text for a body that is not JSON.
[[nodiscard]] std::expected<nlohmann::json, std::string> read_google_answer(const HttpResult& result);

}  // namespace corvane
