#include "backup/drive_request.h"

#include "backup/google_answer.h"
#include "backup/google_tokens.h"

namespace corvane {

HttpFields bearer_header(const std::string& access_token) { return {{"Authorization", "Bearer " + access_token}}; }

std::expected<nlohmann::json, std::string> drive_get_json(CommandContext& context, const std::string& url,
                                                          const HttpFields& query) {
  auto token = refresh_access_token(context);
  if (!token) return std::unexpected(token.error());
  auto client = build_http_client();
  if (!client) return std::unexpected(client.error());
  return read_google_answer(client->get(url, query, HttpOptions{.headers = bearer_header(*token)}));
}

}  // namespace corvane
