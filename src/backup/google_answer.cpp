/*
 * Turns one HTTP result into parsed JSON, or into the user's sentence for its failure, through
 * google_errors.
 */
#include "backup/google_answer.h"

#include "backup/google_errors.h"
#include "runtime/command.h"
#include "util/text.h"

namespace corvane {

std::expected<nlohmann::json, std::string> read_google_answer(const HttpResult& result) {
  if (!result) return std::unexpected(describe_network_error(result.error()));
  // Statuses below 400, redirects included, are parsed as JSON.
  if (result->status >= 400) return std::unexpected(map_google_error(result->status, result->body));
  try {
    return nlohmann::json::parse(result->body);
  } catch (const nlohmann::json::exception& e) {
    // The reader's reason quotes the answer's bytes where it stopped.
    return std::unexpected(lossy_utf8(json_mismatch_reason(e)));
  }
}

}  // namespace corvane
