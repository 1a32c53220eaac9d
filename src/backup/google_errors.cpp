/*
 * Maps failed Google requests to sentences. describe_network_error covers requests that got no
 * answer. map_google_error logs a shortened copy of the error body, reads its code and message
 * with read_google_error, then tries its rules in a fixed order, falling back to the status
 * number.
 */
#include "backup/google_errors.h"

#include <iostream>
#include <optional>

#include "backup/json_text.h"
#include "util/text.h"

namespace corvane {

namespace {

constexpr std::size_t kLoggedBodyCharacters = 2000;

// The first `count` code points of UTF-8 `text`.
std::string_view leading_characters(std::string_view text, std::size_t count) {
  // Each step moves past one lead byte and then any continuation bytes (10xxxxxx), so a two-byte
  // "é" counts as one character and is never cut in half.
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size() && seen < count; ++seen) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

// Drive's answers carry {"error": {"errors": [{"reason"}], "status", "message"}};
// the token endpoint's carry {"error": "<code>", "error_description"}.
struct GoogleError {
  std::string code;
  std::string message;
};

GoogleError read_google_error(std::string_view body) {
  GoogleError read;
  // Parsing without exceptions gives a discarded value for a non-JSON body; that is not an object,
  // so both fields stay empty.
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
  if (!answer.is_object()) return read;
  const nlohmann::json error = answer.value("error", nlohmann::json());
  if (error.is_object()) {
    const nlohmann::json errors = error.value("errors", nlohmann::json());
    std::optional<std::string> reason;
    if (errors.is_array() && !errors.empty()) reason = text_member(errors.front(), "reason");
    // The first entry's reason wins over the error's status, so a Drive answer with both yields
    // the reason, such as insufficientPermissions.
    read.code = reason ? *reason : text_member(error, "status").value_or("");
  } else if (error.is_string()) {
    read.code = error.get<std::string>();
  }
  if (auto message = text_member(error, "message")) {
    read.message = *message;
  } else {
    read.message = text_member(answer, "error_description").value_or("");
  }
  return read;
}

}  // namespace

std::string describe_network_error(const HttpFailure& failure) {
  // A connection that broke off is told like one that never started: the
  // backup tries again either way.
  if (failure.kind == HttpFailureKind::offline || failure.kind == HttpFailureKind::dropped) return kOfflineText;
  return "Couldn't reach Google: " + failure.message;
}

std::string map_google_error(long status, std::string_view body) {
  const std::string text = lossy_utf8(body);
  // The log line uses the lossy UTF-8 text, while every rule below searches the raw body.
  std::cerr << "Google Drive answered " << status << ": " << leading_characters(text, kLoggedBodyCharacters) << '\n';

  const GoogleError error = read_google_error(body);
  auto contains = [&body](std::string_view part) { return body.find(part) != std::string_view::npos; };
  const std::string number = std::to_string(status);

  // Order settles overlaps: a 401 whose body holds invalid_grant gives kGrantRemovedText, not the
  // expired-access sentence, and a 429 whose body says access_denied gives kDriveBusyText.
  if (error.code == "SERVICE_DISABLED" || error.code == "accessNotConfigured" ||
      contains("has not been used in project")) {
    return "The Google Drive API isn't turned on for this app's Google Cloud project. Enable it (APIs & Services "
           "\u2192 Library \u2192 Google Drive API), wait a few minutes, then try again.";
  }
  if ((error.code == "PERMISSION_DENIED" && contains("scope")) || error.code == "insufficientPermissions" ||
      contains("ACCESS_TOKEN_SCOPE_INSUFFICIENT")) {
    return "Google didn't give Corvane access to its app folder. Disconnect, connect again, and tick the box to "
           "allow access.";
  }
  if (contains("invalid_grant")) return kGrantRemovedText;
  if (contains("storageQuotaExceeded")) return "Your Google Drive is full. Free up space and the backup runs again.";
  if (status == 401) return "Google access expired. Connect Google Drive again.";
  // Drive's per-user limit is "userRateLimitExceeded": a rate limit all the same.
  if (status == 429 || status >= 500 || contains("rateLimitExceeded") || contains("RateLimitExceeded")) {
    return kDriveBusyText;
  }
  if (contains("access_denied")) return kSignInCancelledText;
  // With neither a message nor a code, the sentence carries only the number, as in "Google Drive
  // error (404)".
  if (!error.message.empty()) return "Google Drive error (" + number + "): " + lossy_utf8(error.message);
  if (!error.code.empty()) return "Google Drive error (" + number + ", " + lossy_utf8(error.code) + ")";
  return "Google Drive error (" + number + ")";
}

}  // namespace corvane
