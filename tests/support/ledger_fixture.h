// LedgerFixture: a TestApp over a fresh temporary data folder holding a newly
// created ledger, left unlocked, made through the real vault_create.
//
//   testing::LedgerFixture ledger;
//   auto rows = call_command(ledger.app(), "db_query", {{"sql", "SELECT 1"}, {"params", json::array()}});
//
// vault_create derives two keys with the production Argon2 parameters (64
// MiB, three passes). A test that makes many ledgers can pass
// LedgerFixture::Kdf::kCheap: the same command body with tiny parameters
// (vault_create's production behaviour is not changed by it).
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/app.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace corvane::testing {

class LedgerFixture {
 public:
  enum class Kdf { kNewVault, kCheap };
  static constexpr const char* kPassword = "correct horse battery";

  // Throws std::runtime_error when the ledger cannot be created.
  explicit LedgerFixture(Kdf kdf = Kdf::kNewVault);

  App& app() { return test_.app; }
  AppState& state() { return test_.app.state(); }
  TestApp& test_app() { return test_; }
  [[nodiscard]] const std::filesystem::path& data_dir() const { return dir_.path(); }
  // The grouped text vault_create answered.
  [[nodiscard]] const std::string& recovery_key() const { return recovery_key_; }

  // Runs one statement through db_execute; throws std::runtime_error with the
  // command's error text when it fails. For setting up rows in a test.
  void execute(std::string_view sql, nlohmann::json params = nlohmann::json::array());
  // The rows of db_query; throws like execute().
  nlohmann::json query(std::string_view sql, nlohmann::json params = nlohmann::json::array());

 private:
  TempDir dir_;
  TestApp test_{dir_.path()};
  std::string recovery_key_;
};

}  // namespace corvane::testing
