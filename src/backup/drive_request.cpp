/*
 * Sends Drive requests with an access token and retries once on 401, the only status that leads to
 * a renewal. drive_get_json builds its own HTTP client for each call and passes the answer to
 * read_google_answer.
 */
#include "backup/drive_request.h"

#include "backup/google_answer.h"
#include "backup/google_errors.h"
#include "backup/google_tokens.h"

namespace corvane {

namespace {

constexpr long kUnauthorized = 401;

}  // namespace

HttpFields bearer_header(const std::string& access_token) { return {{"Authorization", "Bearer " + access_token}}; }

std::expected<HttpResult, std::string> send_with_access_token(CommandContext& context, const TokenRequest& request) {
  auto token = refresh_access_token(context);
  if (!token) return std::unexpected(token.error());
  HttpResult answer = request(*token);
  // Transport failures and every status other than 401 are returned as they are, with no retry.
  if (!answer || answer->status != kUnauthorized) return answer;
  // Logged like every error answer of Google's, though it is not the outcome.
  (void)map_google_error(answer->status, answer->body);
  // The refused token is dropped first, so the next refresh cannot answer with the same cached
  // token.
  forget_access_token(context.state, *token);
  auto renewed = refresh_access_token(context);
  if (!renewed) return std::unexpected(renewed.error());
  // A second 401 is returned as it is; there is no third try.
  return request(*renewed);
}

std::expected<nlohmann::json, std::string> drive_get_json(CommandContext& context, const std::string& url,
                                                          const HttpFields& query) {
  auto client = build_http_client();
  if (!client) return std::unexpected(client.error());
  auto answer = send_with_access_token(context, [&](const std::string& token) {
    // client and url are captured by reference, which holds because send_with_access_token runs
    // the request before drive_get_json returns.
    return client->get(url, query, HttpOptions{.headers = bearer_header(token)});
  });
  if (!answer) return std::unexpected(answer.error());
  return read_google_answer(*answer);
}

}  // namespace corvane
