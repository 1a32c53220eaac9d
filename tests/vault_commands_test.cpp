#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "crypto/recovery_key.h"
#include "lib/data_folder.h"
#include "lib/vault_commands.h"
#include "support/dispatch.h"
#include "support/fake_platform.h"
#include "support/ledger_fixture.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

using nlohmann::json;
using testing::call_command;
using testing::LedgerFixture;
using testing::TempDir;
using testing::TestApp;

constexpr const char* kFirstPassword = LedgerFixture::kPassword;

json status_of(App& app) {
  auto status = call_command(app, "vault_status");
  EXPECT_TRUE(status.has_value());
  return json::parse(status->dump());
}

bool unlocked(App& app) { return status_of(app)["unlocked"].get<bool>(); }

std::string error_of(const Answer& answer) { return answer ? "(no error: " + answer->dump() + ")" : answer.error(); }

void expect_null(const Answer& answer) {
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_TRUE(answer->is_null()) << answer->dump();
}

// A row written before a lock must still be there after each unlock: every
// path opens the same ledger with the same key.
void expect_ledger_holds_family(LedgerFixture& ledger) {
  auto rows = ledger.query("SELECT value FROM settings WHERE key = 'family_name'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["value"], "Rao Family");
}

TEST(VaultCommands, CreateLockUnlockChangeRecoverUnlock) {
  LedgerFixture ledger;  // vault_create through the dispatcher, production parameters
  App& app = ledger.app();
  EXPECT_EQ(status_of(app)["exists"], true);
  EXPECT_TRUE(unlocked(app));
  EXPECT_EQ(ledger.recovery_key().size(), 39u);
  ledger.execute("INSERT INTO settings(key, value) VALUES('family_name', 'Rao Family')");

  expect_null(call_command(app, "vault_lock"));
  EXPECT_FALSE(unlocked(app));
  EXPECT_EQ(error_of(call_command(app, "vault_unlock", {{"password", "not the password"}})), "Wrong password");
  expect_null(call_command(app, "vault_unlock", {{"password", kFirstPassword}}));
  expect_ledger_holds_family(ledger);

  const std::string second = "second password";
  expect_null(call_command(app, "vault_change_password", {{"oldPassword", kFirstPassword}, {"newPassword", second}}));
  EXPECT_TRUE(unlocked(app)) << "a password change leaves the ledger open";
  expect_null(call_command(app, "vault_lock"));
  EXPECT_EQ(error_of(call_command(app, "vault_unlock", {{"password", kFirstPassword}})), "Wrong password");
  expect_null(call_command(app, "vault_unlock", {{"password", second}}));
  expect_null(call_command(app, "vault_lock"));

  // The recovery key as someone might type it back: lower case, no dashes.
  std::string typed;
  for (char c : ledger.recovery_key()) {
    if (c != '-') typed.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  const std::string third = "third password";
  expect_null(call_command(app, "vault_recover", {{"recoveryKey", typed}, {"newPassword", third}}));
  EXPECT_TRUE(unlocked(app));
  expect_ledger_holds_family(ledger);
  expect_null(call_command(app, "vault_lock"));
  EXPECT_EQ(error_of(call_command(app, "vault_unlock", {{"password", second}})), "Wrong password");
  expect_null(call_command(app, "vault_unlock", {{"password", third}}));
  expect_ledger_holds_family(ledger);
}

}  // namespace
}  // namespace corvane
