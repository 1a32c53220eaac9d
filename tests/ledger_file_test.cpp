// The ledger is a standard SQLCipher 4 database: anyone holding the raw key
// and any SQLCipher 4 reader can open it, and nothing else can.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "crypto/hex.h"
#include "crypto/ledger_key.h"
#include "crypto/random_bytes.h"
#include "crypto/vault_file.h"
#include "ledger/open_ledger.h"
#include "support/dispatch.h"
#include "support/fake_platform.h"
#include "support/ledger_fixture.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

using testing::call_command;
using testing::LedgerFixture;

// A connection of its own, made with nothing but the SQLite API and the raw
// key, as any SQLCipher 4 reader would.
class IndependentReader {
 public:
  // Return codes are not checked here; an open or keying failure surfaces later as the error text
  // from scalar(). The x'…' form hands SQLCipher the raw key bytes, so no password derivation
  // takes place.
  IndependentReader(const std::filesystem::path& file, const SecretBytes& key) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db_, "PRAGMA cipher_log_level = NONE", nullptr, nullptr, nullptr);
    std::string keying = "PRAGMA key = \"x'" + to_hex(key.view()) + "'\"";
    sqlite3_exec(db_, keying.c_str(), nullptr, nullptr, nullptr);
  }
  // sqlite3_close_v2 on a null handle does nothing, so a failed open still destructs cleanly.
  ~IndependentReader() { sqlite3_close_v2(db_); }

  // The first column of the first row as text, or the error text.
  std::string scalar(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // Whichever step fails, prepare or step, its message is returned in place of a value; with a
    // wrong key this is "file is not a database".
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
    std::string value = sqlite3_step(statement) == SQLITE_ROW
                            ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                            : sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return value;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Unwraps the ledger key the way an unlock does: the stored salt, the wrapped key and the stored
// KDF parameters, with the fixture's password.
SecretBytes ledger_key_of(const LedgerFixture& ledger) {
  auto meta = read_meta(ledger.data_dir());
  EXPECT_TRUE(meta.has_value());
  std::string_view password = LedgerFixture::kPassword;
  auto key = unwrap_ledger_key(meta->pw_salt, meta->pw_wrapped,
                               {reinterpret_cast<const std::uint8_t*>(password.data()), password.size()}, meta->kdf);
  EXPECT_TRUE(key.has_value());
  return std::move(*key);
}

// stderr is merged into the output, and "exit=N" is appended so the caller can tell a failure from
// a zero exit.
std::string run_sqlite3_tool(const std::filesystem::path& file) {
  std::string command = "sqlite3 '" + file.string() + "' 'SELECT count(*) FROM sqlite_master;' 2>&1; echo \"exit=$?\"";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  pclose(pipe);
  return output;
}

// The vault is locked before the reader opens the file, so the app holds no connection to it
// during the checks.
TEST(LedgerFile, IsAStandardSqlcipher4DatabaseOpenedByTheRawKeyAlone) {
  LedgerFixture ledger;
  ledger.execute("INSERT INTO members(name) VALUES('Asha')");
  ASSERT_TRUE(call_command(ledger.app(), "vault_lock").has_value());
  SecretBytes key = ledger_key_of(ledger);
  const auto file = ledger.data_dir() / "corvane.db";

  IndependentReader reader(file, key);
  EXPECT_EQ(reader.scalar("SELECT name FROM members"), "Asha");
  EXPECT_EQ(reader.scalar("PRAGMA user_version"), "13");
  EXPECT_EQ(reader.scalar("PRAGMA cipher_version").substr(0, 2), "4.");
  // SQLCipher 4 defaults: 4096-byte pages and HMAC-SHA512, with the rollback journal in delete
  // mode.
  EXPECT_EQ(reader.scalar("PRAGMA cipher_page_size"), "4096");
  EXPECT_EQ(reader.scalar("PRAGMA cipher_hmac_algorithm"), "HMAC_SHA512");
  EXPECT_EQ(reader.scalar("PRAGMA journal_mode"), "delete");

  // No plaintext SQLite header: the first 16 bytes are SQLCipher's salt.
  std::ifstream raw(file, std::ios::binary);
  std::string header(16, '\0');
  raw.read(header.data(), 16);
  // A plain SQLite file begins with this 16-byte magic; its absence shows the header is encrypted
  // too.
  EXPECT_NE(header, std::string("SQLite format 3\0", 16));

  // A random key of the right size must be refused rather than yield garbage.
  IndependentReader wrong(file, random_secret(kLedgerKeySize));
  EXPECT_EQ(wrong.scalar("SELECT count(*) FROM sqlite_master"), "file is not a database");
}

TEST(LedgerFile, ThePlainSqliteToolCannotReadIt) {
  if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "the sqlite3 tool is not installed";
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  ASSERT_TRUE(call_command(ledger.app(), "vault_lock").has_value());
  std::string output = run_sqlite3_tool(ledger.data_dir() / "corvane.db");
  EXPECT_NE(output.find("file is not a database"), std::string::npos) << output;
  // The absence of "exit=0" means the tool exited with a nonzero status.
  EXPECT_EQ(output.find("exit=0"), std::string::npos) << output;
}

TEST(OpenLedger, AWrongKeyChangesNothingAndPrintsNothing) {
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  ASSERT_TRUE(call_command(ledger.app(), "vault_lock").has_value());
  ::testing::internal::CaptureStderr();
  auto opened = open_ledger(ledger.state(), random_secret(kLedgerKeySize));
  std::string printed = ::testing::internal::GetCapturedStderr();
  ASSERT_FALSE(opened.has_value());
  EXPECT_EQ(opened.error(), "Could not open the database with this key");
  EXPECT_EQ(printed, "");
  // After the failed open, both the shared connection slot and the key slot are still empty.
  EXPECT_FALSE(**ledger.state().db.lock());
  EXPECT_FALSE(**ledger.state().key.lock());
}

}  // namespace
}  // namespace corvane
