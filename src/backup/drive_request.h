// Authorised requests to the Drive API. The access token goes out only in
// requests to the configured Google endpoints: every URL here is built from
// Endpoints, never taken from an answer (the upload's Location is checked
// against them first, see drive_upload.h).
#pragma once

#include <expected>
#include <nlohmann/json.hpp>
#include <string>

#include "net/http_client.h"
#include "runtime/command.h"

namespace corvane {

// The header Authorization = "Bearer <token>".
HttpFields bearer_header(const std::string& access_token);

// GETs `url` with `query` (form-encoded) and the bearer token of
// refresh_access_token. Answers the JSON of a status below 400. Errors:
// refresh_access_token's, describe_network_error for no answer, the JSON
// reader's text, map_google_error for 400 or more.
[[nodiscard]] std::expected<nlohmann::json, std::string> drive_get_json(CommandContext& context, const std::string& url,
                                                                        const HttpFields& query);

}  // namespace corvane
