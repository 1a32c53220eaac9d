// The access token's cache and renewal, and disconnecting.
#include "backup/google_tokens.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backup/google_errors.h"
#include "backup/google_sign_in.h"
#include "support/dispatch.h"
#include "support/drive_fixture.h"
#include "support/error_text.h"
#include "support/fake_market_service.h"

namespace corvane {
namespace {

using nlohmann::json;
using testing::call_command;
using testing::DriveFixture;
using testing::error_text;

// Copies the cached access token out while the cache's lock is held, so a test sees a snapshot and
// holds no lock across a later refresh.
std::optional<AccessToken> cached(DriveFixture& drive) { return **drive.state().access_token.lock(); }

// Counts the POST requests the fake service saw on /token; each refresh round trip adds one, a
// cache hit adds none.
std::size_t refreshes(DriveFixture& drive) { return drive.google.requests_to("POST", "/token").size(); }

// A missing row comes back as the text "(no row)", so an is_null() check passes only when the row
// exists and its value is null.
json stored(DriveFixture& drive, const std::string& key) {
  json rows = drive.ledger.query("SELECT value FROM settings WHERE key = ?", json::array({key}));
  return rows.empty() ? json("(no row)") : rows[0]["value"];
}

// Drives the clock across the cache boundary: a 3599-second lifetime is cached until start + 3539,
// reused one second before and renewed at exactly that second.
TEST(GoogleTokens, CachedTokenServesUntilItsLastSecond) {
  DriveFixture drive;
  drive.store_refresh_token();
  CommandContext context = drive.context();
  const std::int64_t start = drive.clock().now_unix();

  auto first = refresh_access_token(context);
  ASSERT_TRUE(first) << first.error();
  ASSERT_TRUE(cached(drive));
  EXPECT_EQ(cached(drive)->expires_at, start + 3539) << "expires_in 3599 less the 60 s margin";
  EXPECT_EQ(cached(drive)->token, *first);

  // One second before expires_at the cached value is returned and the token endpoint is not asked
  // again.
  drive.clock().set_unix(start + 3538);
  EXPECT_EQ(refresh_access_token(context), first);
  EXPECT_EQ(refreshes(drive), 1u);

  // At expires_at itself the token counts as expired, so reuse needs now strictly below
  // expires_at.
  drive.clock().set_unix(start + 3539);
  auto renewed = refresh_access_token(context);
  ASSERT_TRUE(renewed) << renewed.error();
  EXPECT_NE(*renewed, *first) << "a token at its expires_at second is not used";
  EXPECT_EQ(refreshes(drive), 2u);
  // The new expiry counts from the renewal time: start + 3539, plus 3599, less 60.
  EXPECT_EQ(cached(drive)->expires_at, start + 3539 + 3539);
}

TEST(GoogleTokens, RefreshRequestNamesTheStoredToken) {
  DriveFixture drive;
  drive.store_refresh_token("1//mine");
  CommandContext context = drive.context();
  ASSERT_TRUE(refresh_access_token(context));
  const auto requests = drive.google.requests_to("POST", "/token");
  ASSERT_EQ(requests.size(), 1u);
  const HttpFields& form = requests[0].form;
  // Exactly four fields, with the stored refresh token second and the grant type third; the other
  // two are not checked here.
  ASSERT_EQ(form.size(), 4u);
  EXPECT_EQ(form[1], (std::pair<std::string, std::string>{"refresh_token", "1//mine"}));
  EXPECT_EQ(form[2], (std::pair<std::string, std::string>{"grant_type", "refresh_token"}));
}

TEST(GoogleTokens, WithoutRefreshTokenDriveIsNotConnected) {
  DriveFixture drive;
  CommandContext context = drive.context();
  // With no stored refresh token the call fails before any request goes out.
  EXPECT_EQ(error_text(refresh_access_token(context)), "Google Drive isn't connected");
  EXPECT_EQ(refreshes(drive), 0u);
}

TEST(GoogleTokens, AnswerWithoutAccessTokenIsRefused) {
  DriveFixture drive;
  drive.store_refresh_token();
  // A 200 answer is not enough: without an access_token field the refresh fails and the cache
  // stays empty.
  drive.google.answer_next("POST /token", {200, R"({"expires_in":3599,"token_type":"Bearer"})"});
  CommandContext context = drive.context();
  EXPECT_EQ(error_text(refresh_access_token(context)), "Couldn't refresh Google access");
  EXPECT_FALSE(cached(drive));
}

TEST(GoogleTokens, AccessTokenWithoutIntegerLifetimeIsNotCached) {
  DriveFixture drive;
  drive.store_refresh_token();
  // expires_in arrives as a JSON string, not an integer, so the token is returned for this call
  // but never cached.
  drive.google.answer_next("POST /token", {200, R"({"access_token":"ya29.x","expires_in":"3599"})"});
  CommandContext context = drive.context();
  EXPECT_EQ(refresh_access_token(context), "ya29.x");
  EXPECT_FALSE(cached(drive));
}

// The answer's lifetime as Google's JSON writes it, and the cache time it gives.
struct LifetimeCase {
  const char* name;
  // Spliced unquoted into the answer, so it is read as a JSON number, including values past the
  // signed 64-bit range.
  const char* expires_in;
  std::int64_t cached_for;  // expires_at - now
};

class TokenLifetime : public ::testing::TestWithParam<LifetimeCase> {};

// The rows show the lifetime clamped to 0..86400 seconds before the 60-second margin comes off and
// the rest is added to now: 86400 and both 64-bit maxima give 86340, while -5 and the most
// negative value give 0 - 60 = -60.
TEST_P(TokenLifetime, IsClampedBeforeItIsAdded) {
  DriveFixture drive;
  drive.store_refresh_token();
  drive.google.answer_next("POST /token",
                           {200, std::string(R"({"access_token":"ya29.x","expires_in":)") + GetParam().expires_in + "}"});
  CommandContext context = drive.context();
  const std::int64_t start = drive.clock().now_unix();

  ASSERT_EQ(refresh_access_token(context), "ya29.x");
  ASSERT_TRUE(cached(drive));
  EXPECT_EQ(cached(drive)->expires_at, start + GetParam().cached_for);
  // With the clock unmoved, a token whose expires_at is not after now is refreshed on the next
  // call, so the negative rows make a second POST.
  const bool reusable = GetParam().cached_for > 0;
  EXPECT_TRUE(refresh_access_token(context));
  EXPECT_EQ(refreshes(drive), reusable ? 1u : 2u) << "a token cached into the future is reused";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TokenLifetime,
    ::testing::Values(LifetimeCase{"an_hour", "3599", 3539},
                      LifetimeCase{"a_day", "86400", 86'340},
                      LifetimeCase{"largest_signed", "9223372036854775807", 86'340},
                      LifetimeCase{"largest_unsigned", "18446744073709551615", 86'340},
                      LifetimeCase{"negative", "-5", -60},
                      LifetimeCase{"most_negative", "-9223372036854775808", -60}),
    [](const auto& info) { return std::string(info.param.name); });

// An invalid_grant answer ends the connection: the refresh token, both settings rows and the
// in-memory account are cleared.
TEST(GoogleTokens, RemovedGrantDisconnects) {
  DriveFixture drive;
  drive.connect();
  (*drive.state().access_token.lock())->reset();
  // The cached access token was just emptied, so this call must reach the token endpoint, which
  // answers with the removed-grant error.
  drive.google.answer_next(
      "POST /token", {400, R"({"error":"invalid_grant","error_description":"Token has been expired or revoked."})"});
  CommandContext context = drive.context();

  ::testing::internal::CaptureStderr();
  // stderr is captured around the call and thrown away, keeping what the refresh path writes there
  // out of the test output.
  EXPECT_EQ(error_text(refresh_access_token(context)), kGrantRemovedText);
  (void)::testing::internal::GetCapturedStderr();

  EXPECT_FALSE(load_refresh_token(drive.state()));
  EXPECT_TRUE(stored(drive, "gdrive_refresh_token").is_null());
  EXPECT_TRUE(stored(drive, "gdrive_account").is_null());
  EXPECT_EQ((*drive.state().drive.lock())->account, std::nullopt);
}

// A 503 maps to the busy text and, unlike invalid_grant, keeps the stored refresh token.
TEST(GoogleTokens, OtherRefreshFailuresKeepTheConnection) {
  DriveFixture drive;
  drive.store_refresh_token();
  drive.google.answer_next("POST /token", {503, "Service Unavailable"});
  CommandContext context = drive.context();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(error_text(refresh_access_token(context)), kDriveBusyText);
  (void)::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(load_refresh_token(drive.state()));
}

TEST(GoogleTokens, UnreachableTokenEndpointIsOffline) {
  DriveFixture drive;
  drive.store_refresh_token();
  // Pointing the token endpoint at an address nothing answers makes the transport fail, which is
  // reported as offline.
  drive.app().platform().endpoints.google_token = testing::unreachable_base_url();
  CommandContext context = drive.context();
  EXPECT_EQ(error_text(refresh_access_token(context)), kOfflineText);
}

// Disconnecting revokes the stored refresh token once, then clears the cache, both settings rows
// and the account, while last_error stays.
TEST(GoogleDisconnect, RevokesThenForgetsEverything) {
  DriveFixture drive;
  drive.connect();
  const std::optional<std::string> token = load_refresh_token(drive.state());
  ASSERT_TRUE(token);
  (*drive.state().drive.lock())->last_error = "kept";

  ASSERT_TRUE(call_command(drive.app(), "drive_disconnect").value().is_null());

  EXPECT_EQ(drive.google.revoked(), std::vector<std::string>{*token});
  EXPECT_FALSE(cached(drive));
  EXPECT_TRUE(stored(drive, "gdrive_refresh_token").is_null());
  EXPECT_TRUE(stored(drive, "gdrive_account").is_null());
  {
    auto state = drive.state().drive.lock();
    EXPECT_EQ((*state)->account, std::nullopt);
    EXPECT_EQ((*state)->last_error, "kept") << "the run history is not the connection's";
  }
  // Status is dumped and parsed again so the check reads plain JSON.
  json status = json::parse(call_command(drive.app(), "drive_status")->dump());
  EXPECT_EQ(status["connected"], false);
}

// A revoke that cannot reach Google does not block the local clearing, and no revocation is
// recorded.
TEST(GoogleDisconnect, WithoutNetworkStillClears) {
  DriveFixture drive;
  drive.connect();
  drive.app().platform().endpoints.google_revoke = testing::unreachable_base_url();
  ASSERT_TRUE(call_command(drive.app(), "drive_disconnect").value().is_null());
  EXPECT_FALSE(load_refresh_token(drive.state()));
  EXPECT_TRUE(drive.google.revoked().empty());
}

// While the vault is locked, connect still leaves a refresh token load_refresh_token finds, and
// disconnect both revokes and removes it.
TEST(GoogleDisconnect, ClearsAPendingTokenWhileLocked) {
  DriveFixture drive;
  ASSERT_TRUE(call_command(drive.app(), "vault_lock"));
  drive.connect();
  ASSERT_TRUE(load_refresh_token(drive.state()));
  ASSERT_TRUE(call_command(drive.app(), "drive_disconnect"));
  EXPECT_FALSE(load_refresh_token(drive.state()));
  EXPECT_EQ(drive.google.revoked().size(), 1u);
}

// With nothing connected there is no token to revoke, so no request of any kind is sent.
TEST(GoogleDisconnect, WhenNotConnectedAsksNothing) {
  DriveFixture drive;
  ASSERT_TRUE(call_command(drive.app(), "drive_disconnect").value().is_null());
  EXPECT_TRUE(drive.google.requests().empty());
}

}  // namespace
}  // namespace corvane
