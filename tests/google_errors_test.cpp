/*
 * Checks how map_google_error turns an HTTP status and Google's answer body into the sentence the
 * user sees, and how describe_network_error words a transport failure. A table of cases, each
 * named after the rule it exercises, runs through one parameterised test. The case names
 * containing "beats" or "before" fix which rule wins when two match. Sentences are compared byte
 * for byte, so the constants must match the wording exactly. Two plain tests cover the log line
 * written for an answer and the network-error sentences.
 */
#include "backup/google_errors.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

constexpr const char* kApiOff =
    "The Google Drive API isn't turned on for this app's Google Cloud project. Enable it (APIs & Services \u2192 "
    "Library \u2192 Google Drive API), wait a few minutes, then try again.";
constexpr const char* kNoAppFolder =
    "Google didn't give Corvane access to its app folder. Disconnect, connect again, and tick the box to allow "
    "access.";
constexpr const char* kFull = "Your Google Drive is full. Free up space and the backup runs again.";
constexpr const char* kExpired = "Google access expired. Connect Google Drive again.";

// status is the HTTP status passed in, body is the raw answer, and text is the sentence expected
// back.
struct ErrorCase {
  const char* name;
  long status;
  std::string body;
  std::string text;
};

class MapGoogleError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MapGoogleError, GivesTheFirstMatchingSentence) {
  ::testing::internal::CaptureStderr();
  // map_google_error also writes the answer to stderr, as WritesOneLineWithTheFirst2000Characters
  // shows. Capturing it keeps that output out of the test log.
  const std::string text = map_google_error(GetParam().status, GetParam().body);
  (void)::testing::internal::GetCapturedStderr();
  EXPECT_EQ(text, GetParam().text);
}

// Builds a Drive-style error body with one reason in errors[] and a status. message and reason are
// pasted in unescaped, so they must not contain a quote or a backslash. An empty status gives
// "status":"".
std::string drive_error(int code, const std::string& status, const std::string& reason, const std::string& message) {
  return R"({"error":{"code":)" + std::to_string(code) + R"(,"message":")" + message + R"(","errors":[{"reason":")" +
         reason + R"(","domain":"global"}],"status":")" + status + R"("}})";
}

// Busy covers a 429 with no body, 502 and 503 with bodies that are not JSON, and the two
// rate-limit reasons under 403. When nothing else matches, the fallback is "(status): message" if
// there is a message or error_description. Otherwise it is "(status, code)", trying the errors[]
// reason before the status or the token error. Failing that it is "(status)" alone, as for the
// teapot and the empty body.
INSTANTIATE_TEST_SUITE_P(
    Rules, MapGoogleError,
    ::testing::Values(
        ErrorCase{"reason_access_not_configured", 403,
                  drive_error(403, "PERMISSION_DENIED", "accessNotConfigured", "Drive API disabled"), kApiOff},
        ErrorCase{"status_service_disabled", 403, R"({"error":{"code":403,"status":"SERVICE_DISABLED"}})", kApiOff},
        ErrorCase{"body_not_used_in_project", 403,
                  R"({"error":{"message":"Google Drive API has not been used in project 802196537144"}})", kApiOff},
        ErrorCase{"api_off_beats_expired", 401, R"({"error":{"status":"SERVICE_DISABLED"}})", kApiOff},
        ErrorCase{
            "permission_denied_with_scope", 403,
            R"({"error":{"code":403,"message":"Request had insufficient authentication scopes.","status":"PERMISSION_DENIED"}})",
            kNoAppFolder},
        ErrorCase{
            "permission_denied_without_the_word_falls_through", 403,
            R"({"error":{"code":403,"message":"The caller does not have permission","status":"PERMISSION_DENIED"}})",
            "Google Drive error (403): The caller does not have permission"},
        ErrorCase{"reason_insufficient_permissions", 403,
                  drive_error(403, "PERMISSION_DENIED", "insufficientPermissions", "Insufficient Permission"),
                  kNoAppFolder},
        ErrorCase{"body_token_scope_insufficient", 403,
                  R"({"error":{"details":[{"reason":"ACCESS_TOKEN_SCOPE_INSUFFICIENT"}]}})", kNoAppFolder},
        ErrorCase{"token_endpoint_invalid_grant", 400,
                  R"({"error":"invalid_grant","error_description":"Token has been expired or revoked."})",
                  kGrantRemovedText},
        ErrorCase{"storage_quota", 403, drive_error(403, "", "storageQuotaExceeded", "The user's quota is full"),
                  kFull},
        ErrorCase{"storage_quota_beats_busy", 500, R"({"error":{"errors":[{"reason":"storageQuotaExceeded"}]}})",
                  kFull},
        ErrorCase{
            "unauthenticated", 401,
            R"({"error":{"code":401,"message":"Request had invalid authentication credentials.","status":"UNAUTHENTICATED"}})",
            kExpired},
        ErrorCase{"too_many_requests", 429, "", kDriveBusyText},
        ErrorCase{"service_unavailable_not_json", 503, "<html>Service Unavailable</html>", kDriveBusyText},
        ErrorCase{"bad_gateway_not_json", 502, "Bad Gateway", kDriveBusyText},
        ErrorCase{"rate_limit_reason", 403, drive_error(403, "", "rateLimitExceeded", "Rate Limit Exceeded"),
                  kDriveBusyText},
        ErrorCase{"user_rate_limit_reason", 403,
                  drive_error(403, "", "userRateLimitExceeded", "User Rate Limit Exceeded"), kDriveBusyText},
        ErrorCase{"access_denied", 400, R"({"error":"access_denied"})", "Sign-in was cancelled"},
        ErrorCase{"message_of_drive", 404, R"({"error":{"code":404,"message":"File not found: abc."}})",
                  "Google Drive error (404): File not found: abc."},
        ErrorCase{"description_of_token_endpoint", 400,
                  R"({"error":"invalid_request","error_description":"Missing required parameter: code"})",
                  "Google Drive error (400): Missing required parameter: code"},
        ErrorCase{"code_from_status", 400, R"({"error":{"status":"FAILED_PRECONDITION"}})",
                  "Google Drive error (400, FAILED_PRECONDITION)"},
        ErrorCase{"code_from_token_error", 400, R"({"error":"unsupported_grant_type"})",
                  "Google Drive error (400, unsupported_grant_type)"},
        ErrorCase{"reason_before_status", 400, drive_error(400, "INVALID_ARGUMENT", "badRequest", ""),
                  "Google Drive error (400, badRequest)"},
        ErrorCase{"teapot_not_json", 418, "I'm a teapot", "Google Drive error (418)"},
        ErrorCase{"empty_body", 400, "", "Google Drive error (400)"}),
    [](const auto& info) { return std::string(info.param.name); });

// 171 is the byte count, not the character count, so any change to the wording or to the escapes
// is caught.
TEST(MapGoogleErrorText, ApiOffSentenceIsItsExactBytes) { EXPECT_EQ(std::string(kApiOff).size(), 171u); }

// 2500 characters of two bytes each make 5000 bytes. Keeping 2000 characters means 4000 bytes,
// whereas a cut at 2000 bytes would keep only 1000 of them.
TEST(MapGoogleErrorText, WritesOneLineWithTheFirst2000Characters) {
  std::string body;
  for (int i = 0; i < 2500; ++i) body += "\u00e9";  // two bytes each: characters, not bytes, are counted
  ::testing::internal::CaptureStderr();
  (void)map_google_error(500, body);
  const std::string logged = ::testing::internal::GetCapturedStderr();
  std::string expected_body;
  for (int i = 0; i < 2000; ++i) expected_body += "\u00e9";
  // Exactly one line: the prefix with the status, the shortened body and a single newline.
  EXPECT_EQ(logged, "Google Drive answered 500: " + expected_body + "\n");
}

TEST(DescribeNetworkError, OfflineOrTheClientsOwnText) {
  // Offline and dropped failures give the offline sentence whatever the client's own text says.
  // Only other failures pass that text on, after "Couldn't reach Google: ".
  EXPECT_EQ(describe_network_error({HttpFailureKind::offline, "Couldn't connect to server"}), kOfflineText);
  EXPECT_EQ(describe_network_error({HttpFailureKind::dropped, "Recv failure: Connection reset by peer"}), kOfflineText);
  EXPECT_EQ(describe_network_error({HttpFailureKind::dropped, "Server returned nothing (no headers, no data)"}),
            kOfflineText);
  EXPECT_EQ(describe_network_error({HttpFailureKind::other, "SSL peer certificate was not OK"}),
            "Couldn't reach Google: SSL peer certificate was not OK");
}

}  // namespace
}  // namespace corvane
