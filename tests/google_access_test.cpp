// Google stopping to take an access token it gave, removing the app's grant,
// or the network breaking a connection off, in each flow that reaches Drive.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backup/auto_backup_loop.h"
#include "backup/drive_restore.h"
#include "backup/google_errors.h"
#include "backup/google_tokens.h"
#include "support/dispatch.h"
#include "support/drive_fixture.h"
#include "support/dropping_server.h"
#include "support/error_text.h"

namespace corvane {
namespace {

using nlohmann::json;
using testing::call_command;
using testing::DriveFixture;
using testing::DroppingServer;
using testing::error_text;

// The body Google sends with a 401 for a token it no longer takes. The upload tests answer one or
// two chunk PUTs with it.
constexpr const char* kUnauthenticated =
    R"({"error":{"code":401,"message":"Request had invalid authentication credentials.","status":"UNAUTHENTICATED"}})";

// Writes the drive_status reply out and parses it again as a JSON value, so its fields can be
// indexed by name.
json drive_status(DriveFixture& drive) { return json::parse(call_command(drive.app(), "drive_status")->dump()); }

// Counts the token POSTs the fake Google has seen. Tests compare the count before and after a flow
// to learn how many renewals it made.
std::size_t token_requests(DriveFixture& drive) { return drive.google.requests_to("POST", "/token").size(); }

// A flow that reaches Drive, run as the page runs it.
struct Flow {
  const char* name;
  std::function<testing::Reply(DriveFixture&)> run;
  // The error text expected when the connection is broken off. Restore has its own sentence for
  // this case.
  const char* offline_text;
};

testing::Reply list(DriveFixture& drive) { return call_command(drive.app(), "drive_list"); }
testing::Reply back_up(DriveFixture& drive) { return call_command(drive.app(), "drive_backup"); }
testing::Reply restore_newest(DriveFixture& drive) {
  // Takes the last file the fake holds. SetUp's backup makes sure at least one exists.
  return call_command(drive.app(), "drive_restore", {{"fileId", drive.google.files().back().id}});
}

const Flow kFlows[] = {
    {"list", list, kOfflineText}, {"backup", back_up, kOfflineText}, {"restore", restore_newest, kRestoreOfflineText}};

// Connected, one backup in Drive, and an access token cached that Google gave.
class GoogleAccess : public ::testing::TestWithParam<Flow> {
 protected:
  // An ASSERT failing here ends the test before its body runs. Each test therefore starts with a
  // stored refresh token, one backup in Drive and a cached token.
  void SetUp() override {
    drive_.store_refresh_token();
    ASSERT_TRUE(back_up(drive_));
    ASSERT_TRUE(**drive_.state().access_token.lock()) << "a token is cached";
  }

  DriveFixture drive_;
};

TEST_P(GoogleAccess, TokenRefusedBeforeItsTimeIsRenewedOnce) {
  // The cached token is still within its time, so only Google's refusal can make the flow fetch a
  // new one.
  drive_.google.refuse_access_tokens();
  const std::string refused = (**drive_.state().access_token.lock())->token;
  const std::size_t before = token_requests(drive_);
  ::testing::internal::CaptureStderr();
  testing::Reply done = GetParam().run(drive_);
  (void)::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(done) << done.error();
  // Exactly one more /token request means the flow renewed once and then succeeded with the new
  // token.
  EXPECT_EQ(token_requests(drive_), before + 1);
  EXPECT_NE(drive_.google.requests().back().authorization, "Bearer " + refused) << "the last request had a new token";
}

TEST_P(GoogleAccess, RemovedGrantDisconnectsAndIsTold) {
  drive_.google.remove_grant();
  ::testing::internal::CaptureStderr();
  // The removed grant fails the flow with its own sentence. The status and the stored refresh
  // token below show that it also disconnected.
  EXPECT_EQ(error_text(GetParam().run(drive_)), kGrantRemovedText);
  (void)::testing::internal::GetCapturedStderr();
  const json status = drive_status(drive_);
  EXPECT_EQ(status["connected"], false);
  EXPECT_EQ(status["access_removed"], true);
  EXPECT_FALSE(load_refresh_token(drive_.state()));
}

TEST_P(GoogleAccess, BrokenOffConnectionIsTheOfflineCase) {
  for (DroppingServer::Way way : {DroppingServer::Way::reset, DroppingServer::Way::empty_reply}) {
    DroppingServer dropping(way);
    // Both Drive endpoints, uploads included, are pointed at the dropping server while the token
    // endpoint stays on the fake Google. The saved address is restored after each way, so the next
    // way and later checks reach Google again.
    const std::string google = drive_.app().platform().endpoints.drive_api;
    drive_.app().platform().endpoints.drive_api = dropping.base_url();
    drive_.app().platform().endpoints.drive_upload = dropping.base_url();
    EXPECT_EQ(error_text(GetParam().run(drive_)), GetParam().offline_text);
    // At least one connection was really dropped, so the offline text comes from the drop and not
    // from some other failure.
    EXPECT_GE(dropping.dropped(), 1);
    drive_.app().platform().endpoints.drive_api = google;
    drive_.app().platform().endpoints.drive_upload = google;
  }
}

// Names each instance after its flow, for example
// Flows/GoogleAccess.BrokenOffConnectionIsTheOfflineCase/restore.
INSTANTIATE_TEST_SUITE_P(Flows, GoogleAccess, ::testing::ValuesIn(kFlows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GoogleAccessDuringAnUpload, OneRefusedChunkIsSentAgainWithANewToken) {
  DriveFixture drive;
  drive.store_refresh_token();
  // Only the next chunk PUT is refused. The repeat, sent with a renewed token, is answered
  // normally.
  drive.google.answer_next("PUT /upload/session", {401, kUnauthenticated});
  testing::Reply done = back_up(drive);
  ASSERT_TRUE(done) << done.error();
  EXPECT_EQ(drive.google.requests_to("PUT", "/upload/session/").size(), 2u);
  EXPECT_TRUE(drive_status(drive)["last_error"].is_null());
}

TEST(GoogleAccessDuringAnUpload, TokenRefusedAgainAfterItsRenewalSaysItExpired) {
  DriveFixture drive;
  drive.store_refresh_token();
  // The count 2 refuses two PUTs in a row: the first one and the one sent after the renewal.
  drive.google.answer_next("PUT /upload/session", {401, kUnauthenticated}, 2);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(error_text(back_up(drive)), "Google access expired. Connect Google Drive again.");
  (void)::testing::internal::GetCapturedStderr();
  EXPECT_EQ(drive.google.requests_to("PUT", "/upload/session/").size(), 2u) << "renewed once, not again";
  // Unlike a removed grant, a token that keeps being refused leaves the connection standing.
  EXPECT_EQ(drive_status(drive)["connected"], true);
}

// What the automatic backup does when it finds the grant gone, and what
// ends the word of it.
struct AfterRemoval {
  const char* name;
  std::function<void(DriveFixture&)> act;
  // The connected value expected after act. access_removed is expected to be false in both
  // endings.
  bool connected;
};

class RemovedGrantFoundByTheAutomaticBackup : public ::testing::TestWithParam<AfterRemoval> {};

TEST_P(RemovedGrantFoundByTheAutomaticBackup, IsToldUntilAReconnectOrADisconnect) {
  DriveFixture drive;
  drive.store_refresh_token();
  // Moves the last change 200 seconds into the past, so the automatic pass counts it as settled
  // and attempts a backup.
  drive.ledger.execute("UPDATE backup_state SET changed_at = ?", json::array({drive.clock().now_unix() - 200}));
  drive.google.remove_grant();
  CommandContext context = drive.context();
  ::testing::internal::CaptureStderr();
  run_auto_backup_pass(context);
  (void)::testing::internal::GetCapturedStderr();
  json status = drive_status(drive);
  EXPECT_EQ(status["connected"], false);
  EXPECT_EQ(status["access_removed"], true);
  EXPECT_EQ(status["last_error"], kGrantRemovedText);

  // Either act clears the removal flag. Only connected tells the two endings apart.
  GetParam().act(drive);
  status = drive_status(drive);
  EXPECT_EQ(status["connected"], GetParam().connected);
  EXPECT_EQ(status["access_removed"], false);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RemovedGrantFoundByTheAutomaticBackup,
    ::testing::Values(AfterRemoval{"reconnect", [](DriveFixture& drive) { drive.connect(); }, true},
                      AfterRemoval{"disconnect",
                                   [](DriveFixture& drive) { ASSERT_TRUE(call_command(drive.app(), "drive_disconnect")); },
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
