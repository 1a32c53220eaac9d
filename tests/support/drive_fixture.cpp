/*
 * Points the App's Google endpoints at the fake on construction and gives two ways to be
 * connected: a full drive_connect sign-in, or a stored refresh token.
 */
#include "support/drive_fixture.h"

#include <stdexcept>

#include "support/dispatch.h"

namespace corvane::testing {

DriveFixture::DriveFixture() { google.point(app().platform().endpoints); }

void DriveFixture::connect() {
  testing::Reply connected = call_command(app(), "drive_connect");
  if (!connected) throw std::runtime_error("drive_connect failed: " + connected.error());
}

void DriveFixture::store_refresh_token(const std::string& token) {
  google.add_refresh_token(token);
  ledger.execute("INSERT INTO settings(key, value) VALUES('gdrive_refresh_token', ?)", nlohmann::json::array({token}));
}

}  // namespace corvane::testing
