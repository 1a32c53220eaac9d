/*
 * Checks that the ledger refuses statements that could copy it out, change its key or cipher, or
 * loosen its schema, through each of db_query, db_execute and db_batch, while the app's own
 * statements keep running. Each refused row runs against a fresh ledger holding one member, with a
 * target path in a separate temporary folder. The test then checks that nothing appeared in that
 * folder and the member table is unchanged. It also checks that the ledger still opens both by
 * password and by recovery key. The second test runs a sample of ordinary writes, a batch, reports
 * and a local backup, all of which must succeed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/dispatch.h"
#include "support/ledger_fixture.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

using nlohmann::json;
using testing::call_command;
using testing::LedgerFixture;

// A statement the page never sends and the ledger must refuse before it runs.
// `{out}` in the text stands for a path outside the data folder.
struct Refused {
  // Also the test's name suffix, so it must stay a valid gtest name: letters and digits only.
  const char* name;
  const char* command;  // db_query, db_execute or db_batch
  std::string sql;
  // When empty, the test checks only that an error came back, as for load_extension, whose message
  // comes from SQLite rather than the ledger.
  std::string error;  // the exact answer, or empty where SQLite words it
};

// Carries no state: every case is one row of the table passed to INSTANTIATE_TEST_SUITE_P below.
class RefusedStatement : public ::testing::TestWithParam<Refused> {};

// Replaces only the first "{out}"; text without the mark comes back unchanged. For example,
// "VACUUM INTO '{out}'" with out = /tmp/x/plain.db becomes "VACUUM INTO '/tmp/x/plain.db'".
std::string with_path(std::string sql, const std::filesystem::path& out) {
  const std::string mark = "{out}";
  if (auto at = sql.find(mark); at != std::string::npos) sql.replace(at, mark.size(), out.string());
  return sql;
}

// For db_query and db_execute this is a single statement with no parameters; for db_batch the same
// statement becomes the second of two.
json args_for(const Refused& row, const std::string& sql) {
  json statement = {{"sql", sql}, {"params", json::array()}};
  // Compared as std::string because the command is a const char*; comparing the raw pointer would
  // test addresses, not text.
  if (std::string(row.command) != "db_batch") return statement;
  // A refused statement after a write: the batch as a whole has no effect.
  return {{"statements", json::array({{{"sql", "INSERT INTO members(name) VALUES ('Batch Member')"}}, statement})}};
}

// The refused statement runs first; then the same ledger is locked, unlocked by password, locked
// again and recovered, so a rekey that slipped through would show up as a failed unlock.
TEST_P(RefusedStatement, AnswersAnErrorAndTheLedgerStillOpensWithBothKeys) {
  const Refused& row = GetParam();
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  ledger.execute("INSERT INTO members(name) VALUES ('Asha Rao')");
  // A folder apart from the ledger's data folder, so any file a refused ATTACH, VACUUM INTO or
  // temp_store_directory managed to create is visible here.
  testing::TempDir outside;
  const std::filesystem::path out = outside.path() / "plain.db";

  auto answer = call_command(ledger.app(), row.command, args_for(row, with_path(row.sql, out)));
  // The message dereferences the answer, which gtest only streams when the assertion fails, that
  // is, when a value did come back.
  ASSERT_FALSE(answer.has_value()) << answer->dump();
  if (!row.error.empty()) {
    EXPECT_EQ(answer.error(), row.error);
  }
  EXPECT_FALSE(std::filesystem::exists(out)) << "nothing was written outside the ledger";
  // Catches any other file the statement might have left, such as a journal written next to
  // plain.db.
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
  // Only the row inserted above remains; for a batch, the absence of 'Batch Member' proves its
  // earlier insert was rolled back with the refused statement.
  EXPECT_EQ(ledger.query("SELECT name FROM members ORDER BY id").dump(), R"([{"name":"Asha Rao"}])");

  ASSERT_TRUE(call_command(ledger.app(), "vault_lock").has_value());
  // Unlocking by the original password shows the key was not changed.
  auto unlocked = call_command(ledger.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}});
  ASSERT_TRUE(unlocked.has_value()) << unlocked.error();
  EXPECT_EQ(ledger.query("SELECT count(*) AS n FROM members").dump(), R"([{"n":1}])");

  ASSERT_TRUE(call_command(ledger.app(), "vault_lock").has_value());
  // The recovery key still opens the ledger and sets a new password; the row count shows the same
  // data came back.
  auto recovered = call_command(ledger.app(), "vault_recover",
                                {{"recoveryKey", ledger.recovery_key()}, {"newPassword", "another long password"}});
  ASSERT_TRUE(recovered.has_value()) << recovered.error();
  EXPECT_EQ(ledger.query("SELECT count(*) AS n FROM members").dump(), R"([{"n":1}])");
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedStatement,
    ::testing::Values(
        Refused{"AttachWithoutKey", "db_execute", "ATTACH DATABASE '{out}' AS plain",
                "ATTACH is not allowed on the ledger"},
        Refused{"AttachWithEmptyKey", "db_execute", "ATTACH DATABASE '{out}' AS plain KEY ''",
                "ATTACH is not allowed on the ledger"},
        Refused{"AttachInABatch", "db_batch", "ATTACH DATABASE '{out}' AS plain KEY ''",
                "ATTACH is not allowed on the ledger"},
        Refused{"Detach", "db_execute", "DETACH DATABASE temp", "DETACH is not allowed on the ledger"},
        Refused{"SqlcipherExport", "db_query", "SELECT sqlcipher_export('main')",
                "The function sqlcipher_export is not allowed on the ledger"},
        Refused{"VacuumInto", "db_execute", "VACUUM INTO '{out}'", "ATTACH is not allowed on the ledger"},
        Refused{"Rekey", "db_execute", "PRAGMA rekey = 'new secret'", "PRAGMA rekey is not allowed on the ledger"},
        Refused{"RekeyInABatch", "db_batch", "PRAGMA rekey = 'new secret'",
                "PRAGMA rekey is not allowed on the ledger"},
        Refused{"RekeyAsAQuery", "db_query", "PRAGMA rekey = 'new secret'",
                "PRAGMA rekey is not allowed on the ledger"},
        Refused{"HexRekey", "db_execute", "PRAGMA hexrekey = '00112233'",
                "PRAGMA hexrekey is not allowed on the ledger"},
        Refused{"Key", "db_execute", "PRAGMA key = 'another secret'", "PRAGMA key is not allowed on the ledger"},
        Refused{"CipherSetting", "db_execute", "PRAGMA cipher_compatibility = 3",
                "PRAGMA cipher_compatibility is not allowed on the ledger"},
        Refused{"CipherSettingsRead", "db_query", "PRAGMA cipher_settings",
                "PRAGMA cipher_settings is not allowed on the ledger"},
        // The library is built without extension loading, so SQLite itself
        // does not know the function; it is on the refused list all the same.
        Refused{"LoadExtension", "db_query", "SELECT load_extension('{out}')", ""},
        Refused{"WritableSchema", "db_execute", "PRAGMA writable_schema = ON",
                "PRAGMA writable_schema is not allowed on the ledger"},
        Refused{"SetUserVersion", "db_execute", "PRAGMA user_version = 99",
                "PRAGMA user_version is not allowed on the ledger"},
        Refused{"JournalModeOff", "db_execute", "PRAGMA journal_mode = OFF",
                "PRAGMA journal_mode is not allowed on the ledger"},
        Refused{"ForeignKeysOff", "db_execute", "PRAGMA foreign_keys = OFF",
                "PRAGMA foreign_keys is not allowed on the ledger"},
        Refused{"TempStoreDirectory", "db_execute", "PRAGMA temp_store_directory = '{out}'",
                "PRAGMA temp_store_directory is not allowed on the ledger"},
        // A pragma read as a table is compiled only when its rows are first
        // stepped: the refusal is still worded as the ledger's.
        Refused{"PragmaAsATable", "db_query", "SELECT * FROM pragma_database_list",
                "PRAGMA database_list is not allowed on the ledger"},
        Refused{"PragmaAsATableInAWrite", "db_execute",
                "INSERT INTO notes(kind, title, body) SELECT 'general', name, file FROM pragma_database_list",
                "PRAGMA database_list is not allowed on the ledger"},
        Refused{"PragmaAsATableInABatch", "db_batch", "SELECT count(*) FROM pragma_compile_options",
                "PRAGMA compile_options is not allowed on the ledger"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// A sample of what the page and the native side send once the ledger is open,
// one or more from every area: all of it must still run.
TEST(LedgerAuthorizer, TheAppsOwnStatementsStillRun) {
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  ledger.execute("INSERT INTO members(name, relation, color, sort) VALUES (?, 'Self', '#102A23', 0)", {"Asha Rao"});
  ledger.execute("INSERT INTO assets(member_id, type, name, data) VALUES (1, 'real_estate', 'Flat', ?)",
                 {R"({"purchase_price": 100})"});
  ledger.execute("INSERT INTO assets(member_id, type, name, data) VALUES (1, 'loan', 'Home loan', ?)",
                 {R"({"property_id": 1})"});
  ledger.execute("INSERT INTO instruments(kind, name, isin, currency) VALUES ('mf', 'Fund', 'INF000000001', 'INR')");
  ledger.execute(
      "INSERT OR IGNORE INTO transactions(member_id, instrument_id, type, date, units, price, amount_minor, source, "
      "source_ref) VALUES (1, 1, 'buy', '2024-01-01', 10, 12.5, 12500, 'cams', 'r1')");
  ledger.execute("INSERT INTO history(key, date, value) VALUES ('fx:USD', ?, ?)", {"2024-01-31", 83});
  ledger.execute("INSERT INTO settings(key, value) VALUES ('family_name', 'Rao') "
                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  // Removes property_id from the loan that points at asset 1; the read below expects null for it.
  ledger.execute("UPDATE assets SET data = json_remove(data, '$.property_id') WHERE type = 'loan' AND "
                 "CAST(json_extract(data, '$.property_id') AS INTEGER) = ?",
                 {1});
  ledger.execute("DELETE FROM history WHERE key = ?", {"fx:USD"});

  auto batch = call_command(
      ledger.app(), "db_batch",
      {{"statements", json::array({{{"sql", "INSERT INTO notes(kind, title, body) VALUES ('general', 'Note', 'hello')"}},
                                   {{"sql", "UPDATE settings SET value = 'Rao Family' WHERE key = 'family_name'"}}})}});
  ASSERT_TRUE(batch.has_value()) << batch.error();

  // A CTE, a window function and date arithmetic together: the one buy of 12500 minor units sums
  // to 12500, and '2024-01-31' plus one day gives '2024-02-01'.
  EXPECT_EQ(ledger.query("WITH held AS (SELECT member_id, sum(amount_minor) AS minor FROM transactions GROUP BY "
                         "member_id) SELECT m.name, h.minor, row_number() OVER (ORDER BY m.id) AS n, "
                         "date('2024-01-31', '+1 day') AS next FROM members m JOIN held h ON h.member_id = m.id")
                .dump(),
            R"([{"minor":12500,"n":1,"name":"Asha Rao","next":"2024-02-01"}])");
  EXPECT_EQ(ledger.query("SELECT value FROM settings WHERE key = 'family_name'").dump(), R"([{"value":"Rao Family"}])");
  EXPECT_EQ(ledger.query("SELECT json_extract(data, '$.property_id') AS p FROM assets WHERE type = 'loan'").dump(),
            R"([{"p":null}])");
  // Reports on the ledger's own schema stay readable.
  EXPECT_EQ(ledger.query("PRAGMA integrity_check").dump(), R"([{"integrity_check":"ok"}])");
  EXPECT_EQ(ledger.query("SELECT count(*) > 0 AS has FROM pragma_table_info('members')").dump(), R"([{"has":1}])");
  // Reading foreign_keys is allowed even though setting it is refused; the 1 shows enforcement is
  // on.
  EXPECT_EQ(ledger.query("PRAGMA foreign_keys").dump(), R"([{"foreign_keys":1}])");

  // The native side: a backup reads the schema's version for its manifest.
  testing::TempDir backups;
  // Goes through the native backup path, which reads the schema's version with its own statement.
  auto backup = call_command(ledger.app(), "backup_local", {{"dest", (backups.path() / "b.zip").string()}});
  ASSERT_TRUE(backup.has_value()) << backup.error();
  // The reply is read as a 64-bit integer and must be positive.
  EXPECT_GT(backup->get<std::int64_t>(), 0);
}

}  // namespace
}  // namespace corvane
