// DriveFixture: an unlocked ledger (cheap key derivation), a FakeGoogle that
// every Google endpoint of the App points at, and a FakeBrowser that plays
// the user in a sign-in (approving unless told otherwise).
//
//   testing::DriveFixture drive;
//   drive.connect();
//   auto name = call_command(drive.app(), "drive_backup");
#pragma once

#include <string>

#include "runtime/command.h"
#include "support/fake_browser.h"
#include "support/fake_google.h"
#include "support/ledger_fixture.h"

namespace corvane::testing {

class DriveFixture {
 public:
  DriveFixture();

  App& app() { return ledger.app(); }
  AppState& state() { return ledger.state(); }
  FakeClock& clock() { return ledger.test_app().clock; }
  FakeSleeper& sleeper() { return ledger.test_app().sleeper; }
  CommandContext context() { return CommandContext{state(), app().platform()}; }

  // Signs in through drive_connect; throws std::runtime_error when it fails.
  void connect();
  // Connected without a sign-in: a refresh token the fake accepts, stored as
  // the setting gdrive_refresh_token.
  void store_refresh_token(const std::string& token = "1//stored");

  LedgerFixture ledger{LedgerFixture::Kdf::kCheap};
  FakeGoogle google;
  FakeBrowser browser{google, ledger.test_app().opener};
};

}  // namespace corvane::testing
