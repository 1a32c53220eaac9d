// The Drive commands and the automatic backup through the development host,
// as the browser tests drive them, against the fake Google.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "devhost_server.h"
#include "runtime/setup_app.h"
#include "support/fake_browser.h"
#include "support/fake_google.h"
#include "support/fake_platform.h"
#include "support/stepped_sleeper.h"
#include "support/temp_dir.h"

namespace corvane::devhost {
namespace {

using nlohmann::json;

// Made once for the whole test program; the server is built with it, and every /ipc call sends it
// as a bearer token.
const std::string kToken = random_token();

// Runs a real DevhostServer on a free loopback port in a background thread. The App's endpoints
// are pointed at the fake Google, and the App sleeps through the stepped sleeper, so the test
// decides when the automatic backup's waits end.
class DevhostDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    // Rewrites the platform's endpoints so they reach the fake Google; it runs first so that
    // setup_app already sees them.
    google_.point(app_.platform().endpoints);
    ASSERT_TRUE(setup_app(app_, data_.path()));
    // Port 0 asks for any free port; bind answers the chosen port or an error text.
    auto port = server_.bind(0);
    ASSERT_TRUE(port) << port.error();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", *port);
    // 300 seconds, so slow Drive calls through the fake are not cut off by the client.
    client_->set_read_timeout(300);
    // serve blocks until stop, so it gets its own thread; the loop after it retries GET / until
    // the server answers, so no test starts before the server is listening.
    serving_ = std::thread([this] { server_.serve(); });
    while (!client_->Get("/")) std::this_thread::yield();
  }
  void TearDown() override {
    // stop comes first so that serve returns and the join can finish.
    server_.stop();
    if (serving_.joinable()) serving_.join();
  }

  // The command's {"ok": value} or {"error": text}.
  json ipc(const std::string& command, json args = json::object()) {
    // The /ipc body is {"cmd": name, "args": object}.
    const json call{{"cmd", command}, {"args", std::move(args)}};
    auto response = client_->Post("/ipc", {{"Authorization", "Bearer " + kToken}}, call.dump(), "application/json");
    EXPECT_TRUE(response);
    // The missing response has already been reported; a null value lets the caller's checks fail
    // instead of dereferencing it.
    if (!response) return json();
    EXPECT_EQ(response->status, 200) << response->body;
    // Parsed whatever the status was, so a refused command's error text still reaches the caller.
    return json::parse(response->body);
  }

  testing::TempDir data_;
  testing::FakeGoogle google_;
  testing::FakeClock clock_;
  // A reference to what make() returns, not a member the fixture builds itself.
  testing::SteppedSleeper& sleeper_ = testing::SteppedSleeper::make();
  testing::RecordingOpener browser_opener_;
  // Built with the same opener that the App's platform opens through.
  testing::FakeBrowser browser_{google_, browser_opener_};
  // The server's own opener, kept apart from the one the App uses.
  RecordingOpener devhost_opener_;
  DialogQueue dialogs_;
  // Members are built in declaration order, so the clock, sleeper and opener this App borrows come
  // before it, and the server that borrows the App comes after it.
  App app_{Platform{Endpoints{}, clock_, sleeper_, browser_opener_}};
  DevhostServer server_{app_, kToken, dialogs_, devhost_opener_};
  std::unique_ptr<httplib::Client> client_;
  std::thread serving_;
};

TEST_F(DevhostDrive, SignInAutomaticBackupListRestoreAndDisconnect) {
  // The vault must exist before the backup steps below.
  ASSERT_TRUE(ipc("vault_create", {{"password", "correct horse battery"}}).contains("ok"));
  EXPECT_EQ(ipc("drive_status")["ok"]["connected"], false);

  // A successful connect answers null.
  EXPECT_EQ(ipc("drive_connect"), json::parse(R"({"ok":null})"));
  const json status = ipc("drive_status")["ok"];
  EXPECT_EQ(status["connected"], true);
  EXPECT_EQ(status["account"], "asha.rao@example.com");
  // Pending: a backup is due but has not run yet.
  EXPECT_EQ(status["pending"], true);

  // The automatic backup's first pass, a minute after start.
  sleeper_.wait_until_held(1);
  // Releasing the held sleep runs the first pass; the next wait returns once the loop sleeps
  // again, so that pass has finished by then.
  sleeper_.release_one();
  sleeper_.wait_until_held(1);
  ASSERT_EQ(google_.files().size(), 1u);
  EXPECT_EQ(ipc("drive_status")["ok"]["pending"], false);

  // A backup made on request answers the new file's name.
  const json named = ipc("drive_backup");
  ASSERT_TRUE(named["ok"].is_string()) << named.dump();
  EXPECT_TRUE(named["ok"].get<std::string>().starts_with("corvane-backup-"));

  const json listed = ipc("drive_list")["ok"];
  // The automatic file and the one made on request; the newer one is listed first.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0]["name"], named["ok"]);

  // After a restore the vault is locked, and the same password unlocks the restored vault.
  const json restored = ipc("drive_restore", {{"fileId", listed[0]["id"]}});
  ASSERT_TRUE(restored["ok"].is_string()) << restored.dump();
  EXPECT_EQ(ipc("vault_status")["ok"]["unlocked"], false);
  ASSERT_TRUE(ipc("vault_unlock", {{"password", "correct horse battery"}}).contains("ok"));

  EXPECT_EQ(ipc("drive_disconnect"), json::parse(R"({"ok":null})"));
  // Disconnecting revokes exactly one token with the fake Google.
  EXPECT_EQ(google_.revoked().size(), 1u);
  EXPECT_EQ(ipc("drive_status")["ok"]["connected"], false);
  EXPECT_EQ(ipc("drive_list"), json::parse(R"({"error":"Google Drive isn't connected"})"));
}

}  // namespace
}  // namespace corvane::devhost
