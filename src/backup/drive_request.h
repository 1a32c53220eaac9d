// Authorised requests to the Drive API. The access token goes out only in
// requests to the configured Google endpoints: every URL here is built from
// Endpoints, never taken from an answer (the upload's Location is checked
// against them first, see drive_upload.h).
#pragma once

#include <expected>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "net/http_client.h"
#include "runtime/command.h"

namespace corvane {

// The header Authorization = "Bearer <token>".
HttpFields bearer_header(const std::string& access_token);

// One request, sent with the access token it is given.
using TokenRequest = std::function<HttpResult(const std::string& access_token)>;

// Sends `request` with the token of refresh_access_token. Google may refuse a
// token before the lifetime it gave has run out (a 401): that token is then
// dropped from the cache and the request is sent once more with a new one,
// so that only a refused refresh leaves the user to connect again. Answers
// the last HttpResult; the error is refresh_access_token's.
[[nodiscard]] std::expected<HttpResult, std::string> send_with_access_token(CommandContext& context,
                                                                            const TokenRequest& request);

// GETs `url` with `query` (form-encoded) through send_with_access_token.
// Answers the JSON of a status below 400. Errors: refresh_access_token's,
// describe_network_error for no answer, the JSON reader's text,
// map_google_error for 400 or more.
[[nodiscard]] std::expected<nlohmann::json, std::string> drive_get_json(CommandContext& context, const std::string& url,
                                                                        const HttpFields& query);

}  // namespace corvane
