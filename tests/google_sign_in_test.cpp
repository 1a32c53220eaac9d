// drive_connect against the fake Google, with a browser that plays the user.
#include "backup/google_sign_in.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "backup/auto_backup_loop.h"
#include "backup/google_errors.h"
#include "backup/google_tokens.h"
#include "google_builtin_client.h"
#include "support/dispatch.h"
#include "support/drive_fixture.h"
#include "support/error_text.h"

namespace corvane {
namespace {

using nlohmann::json;
using testing::call_command;
using testing::DriveFixture;
using testing::error_text;
using testing::FakeBrowser;

// Headings searched for in the page answered to the browser's callback.
constexpr const char* kConnectedPageTitle = "<h2>Corvane is connected to Google Drive</h2>";
constexpr const char* kFailedPageTitle = "<h2>Connection failed</h2>";

// Returns nullopt when the row is missing or its value is SQL NULL. get<std::string> throws if the
// value is stored as anything other than text.
std::optional<std::string> setting(DriveFixture& drive, const std::string& key) {
  json rows = drive.ledger.query("SELECT value FROM settings WHERE key = ?", json::array({key}));
  if (rows.empty() || rows[0]["value"].is_null()) return std::nullopt;
  return rows[0]["value"].get<std::string>();
}

// Keeps fields in request order with duplicates, so comparing against a list checks order as well
// as names.
std::vector<std::string> names_of(const HttpFields& fields) {
  std::vector<std::string> names;
  for (const auto& field : fields) names.push_back(field.first);
  return names;
}

// Returns the first field with that name, or the text "(missing)" when there is none.
// OAuthClientChoice compares against the same text to check that a field is absent.
std::string value_of(const HttpFields& fields, const std::string& name) {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return "(missing)";
}

TEST(GoogleSignIn, FullSignInStoresTheRefreshTokenAndTheAccount) {
  DriveFixture drive;
  ASSERT_TRUE(call_command(drive.app(), "drive_connect").has_value());

  // The consent page is opened exactly once. Its query is decoded from the URL text that follows
  // the auth prefix.
  const auto opened = drive.ledger.test_app().opener.opened();
  ASSERT_EQ(opened.size(), 1u);
  const std::string auth_prefix = drive.google.base_url() + "/o/oauth2/v2/auth?";
  ASSERT_TRUE(opened[0].starts_with(auth_prefix)) << opened[0];
  const HttpFields consent_query = testing::decode_form(opened[0].substr(auth_prefix.size()));
  EXPECT_EQ(names_of(consent_query),
            (std::vector<std::string>{"client_id", "redirect_uri", "response_type", "scope", "code_challenge",
                                      "code_challenge_method", "access_type", "prompt", "state"}));
  EXPECT_EQ(value_of(consent_query, "client_id"), build::kGoogleClientId);
  EXPECT_EQ(value_of(consent_query, "scope"), "https://www.googleapis.com/auth/drive.appdata");
  EXPECT_EQ(value_of(consent_query, "response_type"), "code");
  EXPECT_EQ(value_of(consent_query, "code_challenge_method"), "S256");
  EXPECT_EQ(value_of(consent_query, "access_type"), "offline");
  EXPECT_EQ(value_of(consent_query, "prompt"), "consent");
  // 43 characters is unpadded base64url of a 32-byte SHA-256 digest, as the S256 method sends it:
  // 32 × 4 / 3 = 42.7, rounded up.
  EXPECT_EQ(value_of(consent_query, "code_challenge").size(), 43u);
  EXPECT_EQ(value_of(consent_query, "state").size(), 22u);
  const std::string redirect_uri = value_of(consent_query, "redirect_uri");
  EXPECT_TRUE(redirect_uri.starts_with("http://127.0.0.1:")) << redirect_uri;
  EXPECT_EQ(redirect_uri.find('/', 7), std::string::npos) << "nothing follows the port";

  const auto answers = drive.browser.answers();
  ASSERT_EQ(answers.size(), 1u);
  // The callback is answered with a raw HTTP response, status line first, whose page carries the
  // connected heading.
  EXPECT_TRUE(answers[0].starts_with("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n")) << answers[0];
  EXPECT_NE(answers[0].find(kConnectedPageTitle), std::string::npos) << answers[0];

  const auto exchanges = drive.google.requests_to("POST", "/token");
  ASSERT_EQ(exchanges.size(), 1u);
  const HttpFields& form = exchanges[0].form;
  EXPECT_EQ(names_of(form), (std::vector<std::string>{"code", "client_id", "redirect_uri", "grant_type",
                                                      "code_verifier", "client_secret"}));
  // The exchange repeats redirect_uri byte for byte from the consent request.
  EXPECT_EQ(value_of(form, "redirect_uri"), redirect_uri) << "the same text both times";
  EXPECT_EQ(value_of(form, "grant_type"), "authorization_code");
  EXPECT_EQ(value_of(form, "code_verifier").size(), 43u);
  EXPECT_EQ(value_of(form, "client_secret"), build::kGoogleClientSecret);

  const std::optional<std::string> refresh_token = setting(drive, "gdrive_refresh_token");
  ASSERT_TRUE(refresh_token);
  EXPECT_TRUE(refresh_token->starts_with("1//refresh-")) << *refresh_token;
  EXPECT_EQ(setting(drive, "gdrive_account"), "asha.rao@example.com");
  // The account is kept both as a setting and in the shared drive state.
  EXPECT_EQ((*drive.state().drive.lock())->account, "asha.rao@example.com");
  auto cached = drive.state().access_token.lock();
  ASSERT_TRUE(cached && (*cached)->has_value());
  // The cached expiry is 60 seconds short of now + 3599. For example, at now = 1000 it is 4539.
  EXPECT_EQ((**cached)->expires_at, drive.clock().now_unix() + 3599 - 60);
  // The account lookup made during sign-in already used the new access token.
  EXPECT_TRUE(drive.google.requests_to("GET", "/drive/v3/about")[0].authorization.starts_with("Bearer ya29."));
}

struct OutcomeCase {
  const char* name;
  FakeBrowser::Choice choice;
  std::string error;
  // A null page_title means the browser never calls back, so no page is answered.
  const char* page_title;
};

class SignInOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(SignInOutcome, FailsWithItsSentenceAndStoresNothing) {
  DriveFixture drive;
  drive.browser.choose(GetParam().choice);
  EXPECT_EQ(error_text(call_command(drive.app(), "drive_connect")), GetParam().error);
  const auto answers = drive.browser.answers();
  if (GetParam().page_title == nullptr) {
    EXPECT_TRUE(answers.empty());
  } else {
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(answers[0].find(GetParam().page_title), std::string::npos) << answers[0];
  }
  // In every outcome the code is never exchanged, and no refresh token is stored or can be loaded.
  EXPECT_TRUE(drive.google.requests_to("POST", "/token").empty()) << "no code was exchanged";
  EXPECT_EQ(setting(drive, "gdrive_refresh_token"), std::nullopt);
  EXPECT_FALSE(load_refresh_token(drive.state()));
}

// Refusal, and a state that is wrong or missing, all reach the callback and get the failed page.
// stay_away never calls back and ends in the timeout.
INSTANTIATE_TEST_SUITE_P(Browser, SignInOutcome,
                         ::testing::Values(OutcomeCase{"refused", FakeBrowser::Choice::refuse, "Sign-in was cancelled",
                                                       kFailedPageTitle},
                                           OutcomeCase{"wrong_state", FakeBrowser::Choice::wrong_state,
                                                       "Sign-in response didn't match this request", kFailedPageTitle},
                                           OutcomeCase{"no_state", FakeBrowser::Choice::no_state,
                                                       "Sign-in response didn't match this request", kFailedPageTitle},
                                           OutcomeCase{"tab_closed", FakeBrowser::Choice::stay_away,
                                                       "Timed out waiting for Google sign-in", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GoogleSignIn, WaitsThreeMinutesInSteps) {
  DriveFixture drive;
  drive.browser.choose(FakeBrowser::Choice::stay_away);
  const std::int64_t start = drive.clock().now_unix();
  EXPECT_EQ(error_text(call_command(drive.app(), "drive_connect")), "Timed out waiting for Google sign-in");
  const auto sleeps = drive.sleeper().sleeps();
  // 1200 × 150 ms is 180 000 ms, the same 180 seconds the fake clock shows below.
  EXPECT_EQ(sleeps.size(), 1200u) << "150 ms polls until 180 s have passed";
  EXPECT_TRUE(std::ranges::all_of(sleeps, [](auto sleep) { return sleep == std::chrono::milliseconds(150); }));
  EXPECT_EQ(drive.clock().now_unix() - start, 180);
}

// The favicon request is answered 404 with an empty body and does not end the wait. The redirect
// that follows it completes the sign-in.
TEST(GoogleSignIn, FaviconRequestGetsNotFoundAndTheWaitGoesOn) {
  DriveFixture drive;
  drive.browser.ask_favicon_first();
  ASSERT_TRUE(call_command(drive.app(), "drive_connect").has_value());
  const auto answers = drive.browser.answers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
  EXPECT_NE(answers[1].find(kConnectedPageTitle), std::string::npos) << answers[1];
  EXPECT_TRUE(setting(drive, "gdrive_refresh_token"));
}

TEST(GoogleSignIn, AnswerWithoutRefreshTokenCachesAndStoresNothing) {
  DriveFixture drive;
  drive.google.set_gives_refresh_token(false);
  EXPECT_EQ(error_text(call_command(drive.app(), "drive_connect")),
            "Google didn't return a refresh token. Try connecting again.");
  // The access token from that answer is not cached either, so nothing from the failed sign-in is
  // kept.
  EXPECT_FALSE((*drive.state().access_token.lock())->has_value());
  EXPECT_FALSE(load_refresh_token(drive.state()));
}

TEST(GoogleSignIn, RefusedExchangeAnswersGooglesSentence) {
  DriveFixture drive;
  // invalid_grant from the exchange maps to the removed-grant sentence, and the answer is logged
  // with its status.
  drive.google.answer_next("POST /token", {400, R"({"error":"invalid_grant","error_description":"Bad Request"})"});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(error_text(call_command(drive.app(), "drive_connect")), kGrantRemovedText);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Google Drive answered 400: "), std::string::npos);
}

TEST(GoogleSignIn, FailedAccountLookupLeavesTheConnectionStanding) {
  DriveFixture drive;
  // Only the account lookup fails. The sign-in still succeeds, with the account left unknown in
  // both settings and state.
  drive.google.answer_next("GET /drive/v3/about", {500, "oops"});
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(call_command(drive.app(), "drive_connect").has_value());
  (void)::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(setting(drive, "gdrive_refresh_token"));
  EXPECT_EQ(setting(drive, "gdrive_account"), std::nullopt);
  EXPECT_EQ((*drive.state().drive.lock())->account, std::nullopt);
}

TEST(GoogleSignIn, NewSignInClearsTheBackOff) {
  DriveFixture drive;
  {
    auto state = drive.state().drive.lock();
    (*state)->last_error = "Google Drive is busy. The backup tries again shortly.";
    (*state)->failures = 3;
    (*state)->next_attempt = drive.clock().now_unix() + 900;
  }
  drive.connect();
  auto state = drive.state().drive.lock();
  EXPECT_EQ((*state)->last_error, std::nullopt);
  EXPECT_EQ((*state)->failures, 0u);
  EXPECT_EQ((*state)->next_attempt, 0);
}

TEST(GoogleSignIn, WhileLockedTheTokenWaitsInMemoryUntilUnlock) {
  DriveFixture drive;
  // With the vault locked, the refresh token waits in pending_refresh_token rather than in
  // settings.
  ASSERT_TRUE(call_command(drive.app(), "vault_lock").has_value());
  drive.connect();

  const std::optional<std::string> pending = **drive.state().pending_refresh_token.lock();
  ASSERT_TRUE(pending);
  EXPECT_EQ(load_refresh_token(drive.state()), pending) << "connected from memory while locked";
  EXPECT_EQ((*drive.state().drive.lock())->account, "asha.rao@example.com");

  ASSERT_TRUE(call_command(drive.app(), "vault_unlock", {{"password", testing::LedgerFixture::kPassword}}));
  EXPECT_EQ(setting(drive, "gdrive_refresh_token"), pending);
  // Unlocking moves the token into settings and empties the pending slot.
  EXPECT_FALSE((*drive.state().pending_refresh_token.lock())->has_value());
}

// What comes between a sign-in that was backed up and the next sign-in.
struct NextSignIn {
  const char* name;
  std::function<void(DriveFixture&)> before;
  bool afresh;  // the next sign-in finds a Drive without this ledger's backups
};

class SignInAfterABackup : public ::testing::TestWithParam<NextSignIn> {};

TEST_P(SignInAfterABackup, AnotherAccountGetsItsFirstBackupAMinuteLater) {
  DriveFixture drive;
  drive.connect();
  ASSERT_TRUE(call_command(drive.app(), "drive_backup"));
  GetParam().before(drive);
  ::testing::internal::CaptureStderr();
  drive.connect();
  (void)::testing::internal::GetCapturedStderr();

  const json status = json::parse(call_command(drive.app(), "drive_status")->dump());
  // pending set and a null last_ok_at mean no backup is known for the account that is now
  // connected.
  EXPECT_EQ(status["pending"], GetParam().afresh);
  EXPECT_EQ(status["last_ok_at"].is_null(), GetParam().afresh) << "the status speaks of this account only";

  // The automatic backup's next pass, with the last change long settled.
  drive.ledger.execute("UPDATE backup_state SET changed_at = ?", json::array({drive.clock().now_unix() - 200}));
  // Uploads are counted before the pass, so the check sees only what the pass itself uploads: one
  // for a fresh account, none otherwise.
  const std::size_t uploads = drive.google.upload_metadata().size();
  CommandContext context = drive.context();
  run_auto_backup_pass(context);
  EXPECT_EQ(drive.google.upload_metadata().size(), uploads + (GetParam().afresh ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, SignInAfterABackup,
    ::testing::Values(NextSignIn{"same_account_while_connected", [](DriveFixture&) {}, false},
                      NextSignIn{"another_account_after_a_disconnect",
                                 [](DriveFixture& drive) {
                                   ASSERT_TRUE(call_command(drive.app(), "drive_disconnect"));
                                   drive.google.set_account("ravi.rao@example.com");
                                 },
                                 true},
                      NextSignIn{"account_not_told",
                                 [](DriveFixture& drive) {
                                   // The failed lookup leaves the next sign-in without an account,
                                   // and the test expects it to be treated as fresh.
                                   drive.google.answer_next("GET /drive/v3/about", {500, "oops"});
                                 },
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClientCase {
  const char* name;
  // The setting fields, when given, are stored before connecting. client_id and client_secret are
  // what each token request must send.
  std::optional<std::string> id_setting;
  std::optional<std::string> secret_setting;
  std::string client_id;
  std::optional<std::string> client_secret;  // none: no client_secret field at all
};

class OAuthClientChoice : public ::testing::TestWithParam<ClientCase> {};

TEST_P(OAuthClientChoice, NamesTheClientInEveryTokenRequest) {
  const ClientCase& c = GetParam();
  DriveFixture drive;
  if (c.id_setting) {
    drive.ledger.execute("INSERT INTO settings(key, value) VALUES('gdrive_client_id', ?)",
                         json::array({*c.id_setting}));
  }
  if (c.secret_setting) {
    drive.ledger.execute("INSERT INTO settings(key, value) VALUES('gdrive_client_secret', ?)",
                         json::array({*c.secret_setting}));
  }
  drive.connect();
  ASSERT_TRUE(drive.browser.consent());
  EXPECT_EQ(drive.browser.consent()->client_id, c.client_id);

  (*drive.state().access_token.lock())->reset();
  CommandContext context = drive.context();
  ASSERT_TRUE(refresh_access_token(context).has_value());

  const auto token_requests = drive.google.requests_to("POST", "/token");
  ASSERT_EQ(token_requests.size(), 2u) << "the exchange and one refresh";
  for (const auto& request : token_requests) {
    EXPECT_EQ(value_of(request.form, "client_id"), c.client_id);
    EXPECT_EQ(value_of(request.form, "client_secret"), c.client_secret.value_or("(missing)"));
  }
  // The refresh form starts with client_id, whereas the exchange form starts with code.
  EXPECT_EQ(names_of(token_requests[1].form).front(), "client_id");
}

// A blank id falls back to the built-in client and ignores the secret setting. A set id is
// trimmed, but its secret is sent as stored, spaces included. With no secret setting, the field is
// left out entirely.
INSTANTIATE_TEST_SUITE_P(Settings, OAuthClientChoice,
                         ::testing::Values(ClientCase{"built_in", std::nullopt, std::nullopt, build::kGoogleClientId,
                                                      build::kGoogleClientSecret},
                                           ClientCase{"blank_id_means_built_in", "   ", "ignored",
                                                      build::kGoogleClientId, build::kGoogleClientSecret},
                                           ClientCase{"users_client_trimmed", "  123-mine.apps.googleusercontent.com\n",
                                                      " s3cret ", "123-mine.apps.googleusercontent.com", " s3cret "},
                                           ClientCase{"users_client_without_secret",
                                                      "123-mine.apps.googleusercontent.com", std::nullopt,
                                                      "123-mine.apps.googleusercontent.com", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
