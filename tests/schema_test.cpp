/*
 * Pins the ledger's SQLite schema, its migrations and the triggers that count changes. Ledger
 * pairs a temporary data folder with a TestApp. open and close go through open_ledger and
 * lock_ledger on the app's state, and run, rows and scalar use the connection the app holds.
 * create_at_version and rows_on_disk instead open the file directly with the same random key, to
 * build older files and to read what is stored. Every test builds its own Ledger. The groups cover
 * the new schema, migrations from older versions, the backup_state seq counter, and the
 * ledger_revision counter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "crypto/ledger_key.h"
#include "crypto/random_bytes.h"
#include "ledger/ledger_access.h"
#include "ledger/open_ledger.h"
#include "ledger/schema_migration.h"
#include "ledger/settings_keys.h"
#include "runtime/data_folder.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "vault/lock_ledger.h"

namespace corvane {
namespace {

using testing::TempDir;
using testing::TestApp;

// Each row as its columns' texts joined by "|" (NULL as "NULL").
std::expected<std::vector<std::string>, std::string> rows_of(LedgerConnection& connection, const std::string& sql) {
  // A prepare error is passed up unchanged; a step error is read from the connection after the
  // loop.
  auto statement = connection.prepare(sql);
  if (!statement) return std::unexpected(statement.error());
  std::vector<std::string> out;
  int stepped;
  // Steps until SQLite stops giving rows. Any result but SQLITE_DONE is returned as an error, so a
  // read cut short never passes as a complete one.
  while ((stepped = sqlite3_step(statement->get())) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(statement->get()); ++i) {
      if (i > 0) row += "|";
      // sqlite3_column_text converts every value to text, so numbers appear in SQLite's own text
      // form. A REAL 10 becomes 10.0, which expected strings in later tests rely on.
      const unsigned char* text = sqlite3_column_text(statement->get(), i);
      row += text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
    }
    out.push_back(row);
  }
  if (stepped != SQLITE_DONE) return std::unexpected(connection.error_text());
  return out;
}

// A data folder with a ledger opened straight through open_ledger (no vault
// file is needed for the schema), and SQL helpers on its connection.
class Ledger {
 public:
  Ledger() = default;

  // Builds corvane.db at `version` by running the first scripts by hand, as
  // an older program would have left it, then lets `prepare` add rows.
  void create_at_version(std::size_t version, const std::string& prepare = "") {
    // Opening the file directly runs no migration, so the file holds only what the loop and the
    // batch below put in it.
    auto connection = open_ledger_connection(ledger_path(dir_.path()), key_);
    ASSERT_TRUE(connection.has_value()) << connection.error();
    // Versions count from 1 and migration_scripts() from 0. Version 4 runs list entries 0 to 3;
    // version 0 runs none.
    for (std::size_t n = 1; n <= version; ++n) {
      ASSERT_TRUE((*connection)->execute_batch(std::string(migration_scripts()[n - 1])).has_value());
    }
    // prepare runs in the same batch after user_version is set. It can therefore also change the
    // version, as ALaterVersionOpensUnchanged does, or change the counters that earlier scripts
    // set.
    ASSERT_TRUE((*connection)->execute_batch("PRAGMA user_version = " + std::to_string(version) + ";" + prepare));
  }

  // open_ledger runs any pending scripts and sets up the app's state; lock_ledger clears it, so
  // tests can close and then open the same file again.
  std::expected<void, std::string> open() { return open_ledger(state(), key_); }
  void close() { lock_ledger(state()); }
  AppState& state() { return test_.app.state(); }

  // run stops the test on failure and prints both the SQL and the error. try_run returns the
  // result so a test can check the error text itself.
  void run(const std::string& sql) {
    auto ran = with_ledger(state(), [&](LedgerConnection& c) { return c.execute_batch(sql); });
    ASSERT_TRUE(ran.has_value()) << sql << ": " << ran.error();
  }

  std::expected<void, std::string> try_run(const std::string& sql) {
    return with_ledger(state(), [&](LedgerConnection& c) { return c.execute_batch(sql); });
  }

  // A failed read marks the test failed and returns an empty list, so the caller's comparisons
  // still run and show what is missing.
  std::vector<std::string> rows(const std::string& sql) {
    auto read = with_ledger(state(), [&](LedgerConnection& c) { return rows_of(c, sql); });
    EXPECT_TRUE(read.has_value()) << sql << ": " << read.error();
    return read.value_or(std::vector<std::string>{});
  }

  // Rows read through a connection of its own that only opens the file with
  // the key: what is on disk, whatever open_ledger did.
  std::vector<std::string> rows_on_disk(const std::string& sql) {
    auto connection = open_ledger_connection(ledger_path(dir_.path()), key_);
    EXPECT_TRUE(connection.has_value());
    if (!connection) return {};
    auto read = rows_of(**connection, sql);
    EXPECT_TRUE(read.has_value()) << sql << ": " << read.error();
    return read.value_or(std::vector<std::string>{});
  }

  // Returns only the first row, its columns joined by |. An empty result gives "(no row)", so a
  // comparison fails with a readable value instead of indexing an empty vector.
  std::string scalar(const std::string& sql) {
    auto all = rows(sql);
    return all.empty() ? "(no row)" : all[0];
  }

 private:
  // dir_ is declared first so the folder exists before test_ is built on its path. Members are
  // destroyed in reverse order, so the app goes before the folder.
  TempDir dir_;
  TestApp test_{dir_.path()};
  // A fresh random key for each Ledger, used both by the app's open and by every direct open of
  // the file.
  SecretBytes key_ = random_secret(kLedgerKeySize);
};

// ---- the schema of a new ledger --------------------------------------------

// Every table whose rows advance the ledger's revision: all but the revision,
// the cached dashboard and SQLite's own.
const std::string kRevisedTables =
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
    "AND name NOT IN ('ledger_revision', 'dashboard_cache') ORDER BY name";

// The tables whose rows carry backup_<table>_<event> triggers and so make the ledger pending for
// backup: the family's own records and settings. Prices, fx rates, schemes, history and snapshots
// are absent, and FetchedAndDerivedTablesDoNotCount checks that they do not count.
const std::vector<std::string> kCountedTables = {
    "members", "instruments", "transactions",     "assets",          "documents", "notes",   "folios",
    "income",  "sips",        "property_entries", "property_values", "imports",   "settings"};

TEST(Schema, NewLedgerHasExactlyTheTablesIndexesAndTriggers) {
  Ledger ledger;
  ASSERT_TRUE(ledger.open().has_value());
  // A new ledger ends at version 13, and every migration test below expects the same.
  EXPECT_EQ(ledger.scalar("PRAGMA user_version"), "13");
  EXPECT_EQ(ledger.rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
            (std::vector<std::string>{"assets", "backup_state", "dashboard_cache", "documents", "folios",
                                      "fx_rates", "history", "imports", "income", "instruments",
                                      "ledger_revision", "members", "mf_schemes", "notes",
                                      "prices", "property_entries", "property_values", "settings", "sips",
                                      "snapshots", "sqlite_sequence", "transactions"}));
  EXPECT_EQ(ledger.rows("SELECT name || ' ON ' || tbl_name FROM sqlite_master "
                        "WHERE type = 'index' AND name NOT LIKE 'sqlite_autoindex_%' ORDER BY name"),
            (std::vector<std::string>{"ix_documents_asset ON documents", "ix_income_member ON income",
                                      "ix_mf_isin ON mf_schemes", "ix_mf_isin2 ON mf_schemes",
                                      "ix_property_entries_asset ON property_entries",
                                      "ix_sips_position ON sips", "ix_txn_instr ON transactions",
                                      "ux_instr_amfi ON instruments", "ux_instr_symbol ON instruments"}));
  // The transactions table was built again by a later script, so its
  // triggers come last; the order of triggers on different tables is of no
  // consequence.
  std::set<std::string> triggers;
  // The expected trigger names are built from two lists: three backup triggers for each counted
  // table, and three revision triggers for each table kRevisedTables returns. Comparing both the
  // size and the set catches a missing, stray or repeated name.
  for (const std::string& table : kCountedTables) {
    for (const char* event : {"insert", "update", "delete"}) triggers.insert("backup_" + table + "_" + event);
  }
  for (const std::string& table : ledger.rows(kRevisedTables)) {
    for (const char* event : {"insert", "update", "delete"}) triggers.insert("revision_" + table + "_" + event);
  }
  const auto created = ledger.rows("SELECT name FROM sqlite_master WHERE type = 'trigger'");
  EXPECT_EQ(created.size(), triggers.size());
  EXPECT_EQ(std::set<std::string>(created.begin(), created.end()), triggers);
  // A new ledger has one backup_state row with seq already at 1, nothing backed up and no change
  // time.
  EXPECT_EQ(ledger.rows("SELECT id, seq, backed_up_seq, changed_at FROM backup_state"),
            std::vector<std::string>{"1|1|0|NULL"});
}

// Columns as "name type notnull default pk", indexes with their columns, and
// foreign keys: the file format other builds and backups rely on.
TEST(Schema, ColumnsIndexesAndForeignKeys) {
  Ledger ledger;
  ASSERT_TRUE(ledger.open().has_value());
  // Each column as its name, declared type, notnull flag, default text or -, and its place in the
  // primary key (0 when it is not part of it), in declaration order.
  auto columns = [&](const std::string& table) {
    std::string out;
    for (const std::string& row :
         ledger.rows("SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' || coalesce(dflt_value, '-') || ' ' || "
                     "pk FROM pragma_table_info('" + table + "') ORDER BY cid")) {
      out += row + "; ";
    }
    return out;
  };
  // Defaults are kept as their SQL text, so a default of datetime('now') shows up literally in
  // each expected string.
  const std::string now = "datetime('now')";
  EXPECT_EQ(columns("members"), "id INTEGER 0 - 1; name TEXT 1 - 0; relation TEXT 0 - 0; dob TEXT 0 - 0; "
                                "pan TEXT 0 - 0; color TEXT 0 - 0; sort INTEGER 1 0 0; created_at TEXT 1 " + now +
                                    " 0; residency TEXT 1 'resident' 0; tax_slab REAL 0 - 0; ");
  EXPECT_EQ(columns("instruments"),
            "id INTEGER 0 - 1; kind TEXT 1 - 0; name TEXT 1 - 0; isin TEXT 0 - 0; amfi_code TEXT 0 - 0; "
            "symbol TEXT 0 - 0; exchange TEXT 0 - 0; currency TEXT 1 'INR' 0; country TEXT 1 'IN' 0; "
            "category TEXT 0 - 0; created_at TEXT 1 " + now + " 0; fmv_2018 REAL 0 - 0; data TEXT 1 '{}' 0; ");
  EXPECT_EQ(columns("transactions"),
            "id INTEGER 0 - 1; instrument_id INTEGER 1 - 0; member_id INTEGER 1 - 0; folio TEXT 0 - 0; "
            "date TEXT 1 - 0; type TEXT 1 - 0; units REAL 1 0 0; price REAL 0 - 0; amount_minor INTEGER 1 0 0; "
            "note TEXT 0 - 0; source TEXT 1 'manual' 0; source_ref TEXT 0 - 0; created_at TEXT 1 " + now +
                " 0; acquired TEXT 0 - 0; statement_units REAL 0 - 0; ");
  // A pk of 2 marks the second column of a composite key, so prices are keyed by instrument_id
  // then date.
  EXPECT_EQ(columns("prices"), "instrument_id INTEGER 1 - 1; date TEXT 1 - 2; close REAL 1 - 0; "
                               "prev_close REAL 0 - 0; source TEXT 0 - 0; fetched_at TEXT 1 " + now + " 0; ");
  EXPECT_EQ(columns("fx_rates"), "currency TEXT 1 - 1; date TEXT 1 - 2; rate_to_inr REAL 1 - 0; source TEXT 0 - 0; ");
  EXPECT_EQ(columns("mf_schemes"), "code TEXT 0 - 1; name TEXT 1 - 0; isin_growth TEXT 0 - 0; "
                                   "isin_reinv TEXT 0 - 0; nav REAL 0 - 0; nav_date TEXT 0 - 0; category TEXT 0 - 0; ");
  EXPECT_EQ(columns("assets"),
            "id INTEGER 0 - 1; member_id INTEGER 0 - 0; type TEXT 1 - 0; name TEXT 1 - 0; institution TEXT 0 - 0; "
            "currency TEXT 1 'INR' 0; data TEXT 1 '{}' 0; nominee TEXT 0 - 0; maturity_date TEXT 0 - 0; "
            "is_closed INTEGER 1 0 0; notes TEXT 0 - 0; created_at TEXT 1 " + now + " 0; updated_at TEXT 1 " + now +
                " 0; ");
  EXPECT_EQ(columns("documents"),
            "id INTEGER 0 - 1; member_id INTEGER 0 - 0; category TEXT 1 - 0; title TEXT 1 - 0; "
            "file_name TEXT 1 - 0; mime TEXT 0 - 0; size INTEGER 0 - 0; blob_id TEXT 1 - 0; "
            "expiry_date TEXT 0 - 0; notes TEXT 0 - 0; created_at TEXT 1 " + now + " 0; asset_id INTEGER 0 - 0; ");
  EXPECT_EQ(columns("notes"), "id INTEGER 0 - 1; kind TEXT 1 - 0; title TEXT 1 - 0; body TEXT 1 '' 0; "
                              "updated_at TEXT 1 " + now + " 0; ");
  EXPECT_EQ(columns("settings"), "key TEXT 0 - 1; value TEXT 0 - 0; ");
  // member_id is NOT NULL with default 0 and is part of the key, so a snapshot row for no single
  // member uses 0, never NULL.
  EXPECT_EQ(columns("snapshots"), "date TEXT 1 - 1; member_id INTEGER 1 0 2; assets REAL 1 - 0; "
                                  "liabilities REAL 1 - 0; invested REAL 1 - 0; ");
  EXPECT_EQ(columns("imports"), "id INTEGER 0 - 1; file_name TEXT 0 - 0; format TEXT 0 - 0; investor TEXT 0 - 0; "
                                "stats TEXT 0 - 0; imported_at TEXT 1 " + now + " 0; ");
  EXPECT_EQ(columns("folios"), "folio TEXT 1 - 1; isin TEXT 1 - 2; member_id INTEGER 0 - 0; nominees TEXT 0 - 0; "
                               "registrar TEXT 0 - 0; ");
  EXPECT_EQ(columns("history"), "key TEXT 1 - 1; date TEXT 1 - 2; value REAL 1 - 0; ");
  EXPECT_EQ(columns("income"),
            "id INTEGER 0 - 1; member_id INTEGER 0 - 0; kind TEXT 1 - 0; name TEXT 1 - 0; amount REAL 1 - 0; "
            "frequency TEXT 1 'monthly' 0; start TEXT 1 - 0; end_date TEXT 0 - 0; data TEXT 1 '{}' 0; "
            "created_at TEXT 1 " + now + " 0; ");
  EXPECT_EQ(columns("sips"),
            "id INTEGER 0 - 1; instrument_id INTEGER 1 - 0; member_id INTEGER 1 - 0; folio TEXT 0 - 0; "
            "amount REAL 1 - 0; frequency TEXT 1 'monthly' 0; day INTEGER 1 - 0; start TEXT 1 - 0; "
            "end_date TEXT 0 - 0; status TEXT 1 'active' 0; generated_through TEXT 0 - 0; data TEXT 1 '{}' 0; "
            "created_at TEXT 1 " + now + " 0; ");
  EXPECT_EQ(columns("property_entries"),
            "id INTEGER 0 - 1; asset_id INTEGER 1 - 0; date TEXT 1 - 0; kind TEXT 1 - 0; amount REAL 1 - 0; "
            "frequency TEXT 0 - 0; end_date TEXT 0 - 0; note TEXT 0 - 0; created_at TEXT 1 " + now +
                " 0; data TEXT 1 '{}' 0; ");
  EXPECT_EQ(columns("property_values"), "asset_id INTEGER 1 - 1; date TEXT 1 - 2; value REAL 1 - 0; "
                                        "source TEXT 0 - 0; ");
  EXPECT_EQ(columns("backup_state"), "id INTEGER 0 - 1; seq INTEGER 1 0 0; backed_up_seq INTEGER 1 0 0; "
                                     "changed_at INTEGER 0 - 0; ");

  EXPECT_EQ(ledger.rows("SELECT m.name || ':' || group_concat(i.name, ',') || ':' || (SELECT \"unique\" FROM "
                        "pragma_index_list(m.tbl_name) l WHERE l.name = m.name) FROM sqlite_master m, "
                        "pragma_index_info(m.name) i WHERE m.type = 'index' AND m.name NOT LIKE 'sqlite_%' "
                        "GROUP BY m.name ORDER BY m.name"),
            (std::vector<std::string>{"ix_documents_asset:asset_id:0", "ix_income_member:member_id:0",
                                      "ix_mf_isin:isin_growth:0", "ix_mf_isin2:isin_reinv:0",
                                      "ix_property_entries_asset:asset_id,date:0",
                                      "ix_sips_position:instrument_id,member_id:0",
                                      "ix_txn_instr:instrument_id,member_id,date:0", "ux_instr_amfi:amfi_code:1",
                                      "ux_instr_symbol:symbol:1"}));
  // Every foreign key with its ON DELETE action. Members and assets cascade into their children,
  // while documents only set their member and asset links to NULL, so deleting either never
  // deletes a document row.
  EXPECT_EQ(ledger.rows("SELECT m.name || '.' || f.\"from\" || ' -> ' || f.\"table\" || '.' || f.\"to\" || ' ' || "
                        "f.on_delete FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
                        "WHERE m.type = 'table' ORDER BY m.name, f.\"from\""),
            (std::vector<std::string>{
                "assets.member_id -> members.id CASCADE", "documents.asset_id -> assets.id SET NULL",
                "documents.member_id -> members.id SET NULL", "folios.member_id -> members.id CASCADE",
                "income.member_id -> members.id CASCADE", "prices.instrument_id -> instruments.id CASCADE",
                "property_entries.asset_id -> assets.id CASCADE", "property_values.asset_id -> assets.id CASCADE",
                "sips.instrument_id -> instruments.id CASCADE", "sips.member_id -> members.id CASCADE",
                "transactions.instrument_id -> instruments.id CASCADE",
                "transactions.member_id -> members.id CASCADE"}));
}

TEST(Schema, ConstraintsAndCascades) {
  Ledger ledger;
  ASSERT_TRUE(ledger.open().has_value());
  // Member 1 owns a transaction, asset 1, income, a sip and a folio. Asset 2 has no member but has
  // property entries, values and the document, which also names member 1.
  ledger.run(
      "INSERT INTO members(id, name) VALUES(1, 'Asha');"
      "INSERT INTO instruments(id, kind, name, symbol) VALUES(1, 'stock', 'A', 'AAA.NS');"
      "INSERT INTO instruments(id, kind, name) VALUES(2, 'mf', 'B');"
      "INSERT INTO instruments(id, kind, name) VALUES(3, 'mf', 'C');"
      "INSERT INTO transactions(instrument_id, member_id, date, type) VALUES(1, 1, '2024-01-01', 'buy');"
      "INSERT INTO assets(id, member_id, type, name) VALUES(1, 1, 'fd', 'FD');"
      "INSERT INTO assets(id, member_id, type, name) VALUES(2, NULL, 'real_estate', 'Flat');"
      "INSERT INTO income(member_id, kind, name, amount, start) VALUES(1, 'salary', 'Pay', 1, '2024-01-01');"
      "INSERT INTO sips(instrument_id, member_id, amount, day, start) VALUES(2, 1, 500, 5, '2024-01-01');"
      "INSERT INTO folios(folio, isin, member_id) VALUES('F1', 'INE1', 1);"
      "INSERT INTO property_entries(asset_id, date, kind, amount) VALUES(2, '2024-01-01', 'repair', 5);"
      "INSERT INTO property_values(asset_id, date, value) VALUES(2, '2024-01-01', 9);"
      "INSERT INTO documents(id, member_id, asset_id, category, title, file_name, blob_id) "
      "VALUES(1, 1, 2, 'id', 'PAN', 'pan.pdf', 'b1');");

  // symbol is unique, so a second AAA.NS is refused with SQLite's own message.
  auto duplicate_symbol = ledger.try_run("INSERT INTO instruments(kind, name, symbol) VALUES('stock', 'X', 'AAA.NS')");
  ASSERT_FALSE(duplicate_symbol.has_value());
  EXPECT_EQ(duplicate_symbol.error(), "UNIQUE constraint failed: instruments.symbol");
  // A kind that is not accepted is refused; only the failure is checked, not its message.
  EXPECT_FALSE(ledger.try_run("INSERT INTO instruments(kind, name) VALUES('bond', 'X')").has_value());
  // backup_state may only ever hold its one row; a second id fails a CHECK constraint.
  auto second_row = ledger.try_run("INSERT INTO backup_state(id) VALUES(2)");
  ASSERT_FALSE(second_row.has_value());
  EXPECT_NE(second_row.error().find("CHECK constraint failed"), std::string::npos) << second_row.error();

  // Deleting member 1 cascades into its transactions, income, sips, folios and asset 1. Asset 2
  // has no member and stays, and the document keeps asset 2 with its member set to NULL.
  ledger.run("DELETE FROM members WHERE id = 1");
  for (const char* table : {"transactions", "income", "sips", "folios"}) {
    EXPECT_EQ(ledger.scalar(std::string("SELECT count(*) FROM ") + table), "0") << table;
  }
  EXPECT_EQ(ledger.rows("SELECT id FROM assets"), std::vector<std::string>{"2"});
  // coalesce is needed because || with a NULL operand makes the whole expression NULL.
  EXPECT_EQ(ledger.scalar("SELECT coalesce(member_id, 'NULL') || '/' || asset_id FROM documents"), "NULL/2");

  // Deleting asset 2 cascades into its property rows, while the document survives with its asset
  // link set to NULL.
  ledger.run("DELETE FROM assets WHERE id = 2");
  EXPECT_EQ(ledger.scalar("SELECT count(*) FROM property_entries"), "0");
  EXPECT_EQ(ledger.scalar("SELECT count(*) FROM property_values"), "0");
  EXPECT_EQ(ledger.scalar("SELECT coalesce(asset_id, 'NULL') FROM documents"), "NULL");
}

TEST(Schema, AReferenceIsUniquePerMember) {
  Ledger ledger;
  ASSERT_TRUE(ledger.open().has_value());
  // The same source_ref under two members is allowed. Rows with no source_ref repeat freely, since
  // NULLs never collide in a UNIQUE constraint.
  ledger.run(
      "INSERT INTO members(id, name) VALUES(1, 'Asha'), (2, 'Ravi');"
      "INSERT INTO instruments(id, kind, name) VALUES(1, 'stock', 'A');"
      "INSERT INTO transactions(instrument_id, member_id, date, type, source_ref) VALUES(1, 1, '2024-01-01', 'buy', 'cas:x');"
      "INSERT INTO transactions(instrument_id, member_id, date, type, source_ref) VALUES(1, 2, '2024-01-01', 'buy', 'cas:x');"
      "INSERT INTO transactions(instrument_id, member_id, date, type) VALUES(1, 1, '2024-01-01', 'buy');"
      "INSERT INTO transactions(instrument_id, member_id, date, type) VALUES(1, 1, '2024-01-01', 'buy');");
  auto twice = ledger.try_run(
      "INSERT INTO transactions(instrument_id, member_id, date, type, source_ref) VALUES(1, 1, '2024-02-01', 'buy', 'cas:x')");
  ASSERT_FALSE(twice.has_value());
  // The constraint is on the pair (member_id, source_ref): member 1 keeps its three rows and
  // member 2 its one.
  EXPECT_EQ(twice.error(), "UNIQUE constraint failed: transactions.member_id, transactions.source_ref");
  EXPECT_EQ(ledger.rows("SELECT member_id, count(*) FROM transactions GROUP BY member_id ORDER BY member_id"),
            (std::vector<std::string>{"1|3", "2|1"}));
}

// ---- migrating older files ---------------------------------------------------

TEST(Migration, Version4RunsTheRestAndCurrentRunsNothing) {
  Ledger ledger;
  // A member written at version 4, before the scripts that add residency and tax_slab.
  ledger.create_at_version(4, "INSERT INTO members(id, name) VALUES(1, 'Asha');");
  ASSERT_TRUE(ledger.open().has_value());
  EXPECT_EQ(ledger.scalar("PRAGMA user_version"), "13");
  // Columns added by later scripts take their defaults on the existing row: residency becomes
  // resident, and tax_slab stays NULL.
  EXPECT_EQ(ledger.scalar("SELECT name || ' ' || residency || ' ' || coalesce(tax_slab, 'NULL') FROM members"),
            "Asha resident NULL");
  EXPECT_EQ(ledger.scalar("SELECT count(*) FROM sips"), "0");

  // At the current version nothing runs: script 9 would fail on its existing
  // table, and the counter keeps its value.
  ledger.run("UPDATE backup_state SET seq = 42, backed_up_seq = 40");
  // Closing and reopening at version 13 must leave backup_state alone; if the scripts ran again,
  // script 9 would fail and the open with it.
  ledger.close();
  ASSERT_TRUE(ledger.open().has_value());
  EXPECT_EQ(ledger.scalar("SELECT seq || '/' || backed_up_seq FROM backup_state"), "42/40");
}

// A ledger written before references were unique per member keeps every
// row as it was, ids included, and from then on takes a second member's copy
// of a reference but never a second copy for the same member.
TEST(Migration, Script10MovesTheReferenceConstraintToMemberAndReference) {
  Ledger ledger;
  // Two rows written at version 9 with fixed ids 7 and 9: one filled in almost every column, the
  // other with NULL folio, price, note and source_ref. Setting seq and backed_up_seq to 42 marks
  // the file as fully backed up.
  ledger.create_at_version(
      9,
      "INSERT INTO members(id, name) VALUES(1, 'Asha'), (2, 'Ravi');"
      "INSERT INTO instruments(id, kind, name) VALUES(1, 'stock', 'A');"
      "INSERT INTO transactions(id, instrument_id, member_id, folio, date, type, units, price, amount_minor, note, "
      "source, source_ref, created_at, acquired) VALUES"
      " (7, 1, 1, 'F1', '2024-02-29', 'opening', 10, 250.5, 250500, 'Holding as per statement', 'cas', 'cas:abc',"
      " '2024-03-01 10:00:00', NULL),"
      " (9, 1, 1, NULL, '2024-03-05', 'demerger_in', 4, NULL, 0, NULL, 'demerger', NULL, '2024-03-06 10:00:00',"
      " '2020-01-01');"
      "UPDATE backup_state SET seq = 42, backed_up_seq = 42;");
  ASSERT_TRUE(ledger.open().has_value());
  EXPECT_EQ(ledger.scalar("PRAGMA user_version"), "13");
  // Every column of both rows survives the rebuild, ids included. statement_units was not set by
  // the insert and reads NULL, and the REAL units print as 10.0 and 4.0.
  EXPECT_EQ(ledger.rows("SELECT id, instrument_id, member_id, coalesce(folio, 'NULL'), date, type, units, "
                        "coalesce(price, 'NULL'), amount_minor, coalesce(note, 'NULL'), source, "
                        "coalesce(source_ref, 'NULL'), created_at, coalesce(acquired, 'NULL'), "
                        "coalesce(statement_units, 'NULL') FROM transactions ORDER BY id"),
            (std::vector<std::string>{
                "7|1|1|F1|2024-02-29|opening|10.0|250.5|250500|Holding as per statement|cas|cas:abc|"
                "2024-03-01 10:00:00|NULL|NULL",
                "9|1|1|NULL|2024-03-05|demerger_in|4.0|NULL|0|NULL|demerger|NULL|2024-03-06 10:00:00|2020-01-01|NULL"}));
  // Rebuilding the table is not counted: seq and backed_up_seq stay equal, so the ledger is not
  // pending for backup after migrating.
  EXPECT_EQ(ledger.scalar("SELECT seq || '/' || backed_up_seq FROM backup_state"), "42/42");
  // The rebuilt table has its instrument index again.
  EXPECT_EQ(ledger.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'ix_txn_instr'"), "1");

  // INSERT OR IGNORE tries the existing reference for both members. Member 1's copy is ignored as
  // a duplicate, and member 2's copy is added.
  for (const char* member : {"1", "2"}) {
    ledger.run(std::string("INSERT OR IGNORE INTO transactions(instrument_id, member_id, date, type, source_ref) "
                           "VALUES(1, ") + member + ", '2024-02-29', 'opening', 'cas:abc')");
  }
  EXPECT_EQ(ledger.rows("SELECT member_id FROM transactions WHERE source_ref = 'cas:abc' ORDER BY member_id"),
            (std::vector<std::string>{"1", "2"}));
  // Only member 2's row was written, so seq rises from 42 to exactly 43.
  EXPECT_EQ(ledger.scalar("SELECT seq FROM backup_state"), "43");
}

// Every row of every table, as its table's name and the row's texts.
using RowsOf = std::function<std::vector<std::string>(const std::string&)>;

std::vector<std::string> table_names(const RowsOf& rows) {
  // sqlite_sequence is left out because migrations may raise its counters, while no stored row may
  // change.
  return rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY name");
}

// Every row of `tables`; a migration's new tables are left out by naming the
// tables there were before it.
std::vector<std::string> every_row(const RowsOf& rows, const std::vector<std::string>& tables) {
  // Each line is prefixed with its table's name, so equal rows in different tables can't be
  // confused, and rows come in rowid order so the comparison is stable.
  std::vector<std::string> out;
  for (const std::string& table : tables) {
    for (const std::string& row : rows("SELECT * FROM " + table + " ORDER BY rowid")) out.push_back(table + ": " + row);
  }
  return out;
}

// A ledger where members 3 and 4 were deleted before ids were kept: member 3
// left a snapshot and member 4 tax amounts, neither of which cascades.
const std::string kMembersAtVersion10 =
    "INSERT INTO members(id, name, relation, dob, pan, color, sort, created_at, residency, tax_slab) VALUES"
    " (1, 'Asha', 'Self', '1980-05-01', 'ABCDE1234F', '#f00', 1, '2020-01-01 10:00:00', 'resident', 0.3),"
    " (2, 'Ravi', 'Spouse', NULL, NULL, NULL, 2, '2020-01-02 10:00:00', 'nri', NULL);"
    "INSERT INTO instruments(id, kind, name) VALUES(1, 'mf', 'Fund');"
    "INSERT INTO transactions(id, instrument_id, member_id, date, type, units) VALUES"
    " (1, 1, 1, '2024-01-01', 'buy', 5), (2, 1, 2, '2024-01-01', 'buy', 7);"
    "INSERT INTO assets(id, member_id, type, name) VALUES(1, 2, 'fd', 'FD'), (2, NULL, 'gold', 'Gold');"
    "INSERT INTO documents(id, member_id, asset_id, category, title, file_name, blob_id) "
    "VALUES(1, 2, 1, 'id', 'PAN', 'pan.pdf', 'b1');"
    "INSERT INTO income(id, member_id, kind, name, amount, start) VALUES(1, 2, 'salary', 'Pay', 1, '2024-01-01');"
    "INSERT INTO sips(id, instrument_id, member_id, amount, day, start) VALUES(1, 1, 2, 500, 5, '2024-01-01');"
    "INSERT INTO folios(folio, isin, member_id) VALUES('F1', 'INE1', 2);"
    "INSERT INTO snapshots(date, member_id, assets, liabilities, invested) VALUES"
    " ('2024-01-01', 0, 9, 0, 9), ('2024-01-01', 2, 4, 0, 4), ('2024-01-01', 3, 5, 0, 5);"
    "UPDATE backup_state SET seq = 42, backed_up_seq = 42;";

// tax_entries is JSON whose keys start with a member id before the colon, such as 4:2025 for
// member 4. next_id is the id the next new member must receive.
struct TaxEntriesCase {
  std::string name;
  std::string tax_entries;
  std::string next_id;
};

class MemberIdsMigration : public ::testing::TestWithParam<TaxEntriesCase> {};

// Rebuilding members must not cascade into any member's rows, and after it no
// id that any row still names is given out again.
TEST_P(MemberIdsMigration, KeepsEveryRowAndNeverGivesAnIdAgain) {
  Ledger ledger;
  // The counter is set last, so that the one member added below is the only change after it.
  ledger.create_at_version(10, "INSERT INTO settings(key, value) VALUES('tax_entries', '" + GetParam().tax_entries + "');" +
                                   kMembersAtVersion10);
  // The rows are read through a direct connection before open_ledger runs, so the comparison after
  // the open shows the migration changed no row in any table that existed before it.
  const RowsOf on_disk = [&](const std::string& sql) { return ledger.rows_on_disk(sql); };
  const auto tables = table_names(on_disk);
  const auto before = every_row(on_disk, tables);
  ASSERT_TRUE(ledger.open().has_value());
  EXPECT_EQ(ledger.scalar("PRAGMA user_version"), "13");
  EXPECT_EQ(every_row([&](const std::string& sql) { return ledger.rows(sql); }, tables), before);
  // Foreign keys must be enforced again after the rebuild, since the cascade checks below rely on
  // it.
  EXPECT_EQ(ledger.scalar("PRAGMA foreign_keys"), "1");

  // Worked case TaxAmountsOfADeletedMember: members 1 and 2 exist, a snapshot names member 3, and
  // tax_entries names member 4, so the next id is 5. In the other cases the highest id named
  // anywhere is the snapshot's 3, so the next is 4. Unreadable or non-object tax_entries are
  // passed over, not treated as a failure.
  ledger.run("INSERT INTO members(name) VALUES('Meera')");
  EXPECT_EQ(ledger.scalar("SELECT max(id) FROM members"), GetParam().next_id);
  // Meera's insert is the only counted write after seq was set to 42.
  EXPECT_EQ(ledger.scalar("SELECT seq FROM backup_state"), "43");

  // The other tables refer to the new table: deleting a member still cascades.
  ledger.run("DELETE FROM members WHERE id = 2");
  // Deleting member 2 still cascades through the rebuilt members table into every child table,
  // leaving only member 1's transaction.
  for (const char* table : {"transactions", "assets", "income", "sips", "folios"}) {
    EXPECT_EQ(ledger.scalar(std::string("SELECT count(*) FROM ") + table + " WHERE member_id = 2"), "0") << table;
  }
  EXPECT_EQ(ledger.scalar("SELECT count(*) FROM transactions"), "1");
  EXPECT_EQ(ledger.scalar("SELECT coalesce(member_id, 'NULL') FROM documents"), "NULL");
  // The newest member is deleted before another is added, so next_id + 1 shows an id is never
  // given out again, even one that no row names any more.
  ledger.run("DELETE FROM members WHERE id = " + GetParam().next_id + "; INSERT INTO members(name) VALUES('Kabir')");
  EXPECT_EQ(ledger.scalar("SELECT max(id) FROM members"), std::to_string(std::stoi(GetParam().next_id) + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Migration, MemberIdsMigration,
    ::testing::Values(TaxEntriesCase{"TaxAmountsOfADeletedMember", R"({"1:2024":{"80c":150000},"4:2025":{"80d":1}})", "5"},
                      TaxEntriesCase{"SnapshotOfADeletedMember", R"({"2:2024":{"80c":1}})", "4"},
                      TaxEntriesCase{"UnreadableTaxAmounts", "not json", "4"},
                      TaxEntriesCase{"TaxAmountsNotAnObject", "[7, 8]", "4"}),
    [](const ::testing::TestParamInfo<TaxEntriesCase>& info) { return info.param.name; });

struct DismissedKeysCase {
  std::string name;
  // Rows of settings as SQL values: ('key', 'value'), ...
  std::string settings;
  std::string next_id;
};

class DismissedKeysMigration : public ::testing::TestWithParam<DismissedKeysCase> {};

// Members 1 and 2 remain; ids above them appear only in what a deleted
// member dismissed. The next member gets an id above every one named, and
// no row changes on the way.
TEST_P(DismissedKeysMigration, StartsTheNextMemberAboveEveryDismissedMember) {
  Ledger ledger;
  // Only members 1 and 2 exist. Any higher member id appears only in the dismissed lists that each
  // case puts in settings.
  ledger.create_at_version(11, "INSERT INTO members(id, name) VALUES(1, 'Asha'), (2, 'Ravi');"
                               "INSERT INTO settings(key, value) VALUES " + GetParam().settings + ";"
                               "UPDATE backup_state SET seq = 42, backed_up_seq = 42;");
  const RowsOf on_disk = [&](const std::string& sql) { return ledger.rows_on_disk(sql); };
  const auto tables = table_names(on_disk);
  const auto before = every_row(on_disk, tables);
  ASSERT_TRUE(ledger.open().has_value());
  EXPECT_EQ(ledger.scalar("PRAGMA user_version"), "13");
  EXPECT_EQ(every_row([&](const std::string& sql) { return ledger.rows(sql); }, tables), before);

  // Worked: dividend keys read div:instrument:member:date, split keys instrument|member|date, and
  // demerger keys event|instrument|member. So div:3:7 gives 8, 3|6 gives 7, and
  // tata-motors-2025|3|5 gives 6.
  ledger.run("INSERT INTO members(name) VALUES('Meera')");
  EXPECT_EQ(ledger.scalar("SELECT max(id) FROM members"), GetParam().next_id);
}

// The highest of all three lists wins (members 4, 9 and 6 give 10). Instrument ids such as 90 are
// not counted. Malformed lists or keys add nothing, so the next id stays 3. A sequence counter
// already at 20 is never lowered, so the next id is 21.
INSTANTIATE_TEST_SUITE_P(
    Migration, DismissedKeysMigration,
    ::testing::Values(
        DismissedKeysCase{"DividendOfADeletedMember", R"(('dividends_dismissed', '["div:3:7:2024-06-01","div:3:1:2024-06-01"]'))", "8"},
        DismissedKeysCase{"SplitOfADeletedMember", R"(('splits_dismissed', '["3|6|2024-01-01"]'))", "7"},
        DismissedKeysCase{"DemergerOfADeletedMember", R"(('demergers_dismissed', '["tata-motors-2025|3|5"]'))", "6"},
        DismissedKeysCase{"TheHighestOfAllThreeLists",
                          R"(('dividends_dismissed', '["div:3:4:2024-06-01"]'), ('splits_dismissed', '["3|9|2024-01-01"]'),)"
                          R"( ('demergers_dismissed', '["tata-motors-2025|3|6"]'))",
                          "10"},
        DismissedKeysCase{"InstrumentIdsAreNotMemberIds",
                          R"(('dividends_dismissed', '["div:90:1:2024-06-01"]'), ('splits_dismissed', '["90|2|2024-01-01"]'),)"
                          R"( ('demergers_dismissed', '["x|90|1"]'))",
                          "3"},
        DismissedKeysCase{"UnreadableLists",
                          R"(('dividends_dismissed', 'not json'), ('splits_dismissed', '{"3|9|2024":1}'),)"
                          R"( ('demergers_dismissed', '[5, null, "x|3"]'))",
                          "3"},
        DismissedKeysCase{"KeysOfAnotherShape",
                          R"(('dividends_dismissed', '["div:3:abc:2024-06-01","div:3:9","cas:3:9:2024-06-01","div:3:9\"x:1"]'),)"
                          R"( ('splits_dismissed', '["3||2024-01-01","3|-9|2024"]'))",
                          "3"},
        DismissedKeysCase{"ACounterAlreadyHigherStays", R"(('dividends_dismissed', '["div:3:7:2024-06-01"]');)"
                                                        R"(UPDATE sqlite_sequence SET seq = 20 WHERE name = 'members')",
                          "21"}),
    [](const ::testing::TestParamInfo<DismissedKeysCase>& info) { return info.param.name; });

TEST(Migration, ALaterVersionOpensUnchanged) {
  Ledger ledger;
  // No script runs; the prepare text sets version 13 and adds one table, which leaves a file that
  // no script made.
  ledger.create_at_version(0, "PRAGMA user_version = 13; CREATE TABLE later(x);");
  ASSERT_TRUE(ledger.open().has_value());
  EXPECT_EQ(ledger.scalar("PRAGMA user_version"), "13");
  // open_ledger runs no script on a file already at version 13, so the one hand-made table is all
  // there is.
  EXPECT_EQ(ledger.rows("SELECT name FROM sqlite_master"), std::vector<std::string>{"later"});
}

TEST(Migration, AFailedScriptKeepsTheEarlierVersionAndStaysLocked) {
  Ledger ledger;
  // A table in the way of script 6's second CREATE TABLE: the script fails
  // after creating property_entries, which must roll back with it.
  ledger.create_at_version(5, "CREATE TABLE property_values(x);");
  // Script 6 is the first one to run, and the error names its number and SQLite's message.
  auto opened = ledger.open();
  ASSERT_FALSE(opened.has_value());
  EXPECT_EQ(opened.error(), "migration 6: table property_values already exists");
  // After the failure, the app's state holds neither a connection nor a key.
  EXPECT_FALSE(**ledger.state().db.lock());
  EXPECT_FALSE(**ledger.state().key.lock());

  // Read through a direct connection, since the app holds none. The version is still 5, and
  // property_entries, which the failed script had already created, is gone, so the whole script
  // rolled back together.
  EXPECT_EQ(ledger.rows_on_disk("PRAGMA user_version"), std::vector<std::string>{"5"});
  EXPECT_EQ(ledger.rows_on_disk("SELECT count(*) FROM sqlite_master WHERE name = 'property_entries'"),
            std::vector<std::string>{"0"});
}

TEST(Migration, Script6MovesPropertyCostAndValueIntoTheLedger) {
  Ledger ledger;
  // Flat has a purchase date, a price as text and a numeric value. Plot has only a text value with
  // its own date. Shop has a zero price. Deposit is an fd, not real estate.
  ledger.create_at_version(
      5,
      "INSERT INTO assets(id, type, name, data) VALUES"
      " (1, 'real_estate', 'Flat', '{\"purchase_date\":\"2015-04-01\",\"purchase_price\":\"4500000\","
      "\"current_value\":9000000}'),"
      " (2, 'real_estate', 'Plot', '{\"current_value\":\"100.5\",\"valued_on\":\"2020-01-01\"}'),"
      " (3, 'real_estate', 'Shop', '{\"purchase_date\":\"2010-01-01\",\"purchase_price\":0}'),"
      " (4, 'fd', 'Deposit', '{\"purchase_date\":\"2010-01-01\",\"purchase_price\":5,\"current_value\":5}');");
  ASSERT_TRUE(ledger.open().has_value());
  // Only Flat gets a purchase entry: Shop's price is 0 and Plot has none. The text price 4500000
  // is stored as a REAL.
  EXPECT_EQ(ledger.rows("SELECT asset_id, date, kind, typeof(amount), amount, note FROM property_entries"),
            std::vector<std::string>{"1|2015-04-01|purchase|real|4500000.0|Purchase price (incl. registration)"});
  // A value with no valued_on date is dated the day the migration ran, read here with the same
  // date('now').
  const std::string today = ledger.scalar("SELECT date('now')");
  EXPECT_EQ(ledger.rows("SELECT asset_id, date, value, source FROM property_values ORDER BY asset_id"),
            (std::vector<std::string>{"1|" + today + "|9000000.0|Own estimate", "2|2020-01-01|100.5|Own estimate"}));
  // Each real_estate asset, even Shop with nothing moved, gets ledger set to 1 in its data; the fd
  // keeps its data as it was.
  EXPECT_EQ(ledger.rows("SELECT id, json_extract(data, '$.ledger') FROM assets ORDER BY id"),
            (std::vector<std::string>{"1|1", "2|1", "3|1", "4|NULL"}));
}

// ---- change counting ---------------------------------------------------------

struct CountedWrite {
  std::string table;
  std::string insert;
  std::string update;
  std::string remove;
};

class ChangeCounting : public ::testing::TestWithParam<CountedWrite> {};

std::int64_t seq_of(Ledger& ledger) { return std::stoll(ledger.scalar("SELECT seq FROM backup_state")); }

// Parents for the rows the writes below refer to.
void add_parents(Ledger& ledger) {
  // Member 1, instrument 1 and asset 1 exist, so the child rows in the table below meet their
  // foreign keys.
  ledger.run(
      "INSERT INTO members(id, name) VALUES(1, 'Asha');"
      "INSERT INTO instruments(id, kind, name) VALUES(1, 'mf', 'Fund');"
      "INSERT INTO assets(id, type, name) VALUES(1, 'real_estate', 'Flat');");
}

TEST_P(ChangeCounting, EachRowWrittenAddsOne) {
  const CountedWrite& row = GetParam();
  Ledger ledger;
  ASSERT_TRUE(ledger.open().has_value());
  add_parents(ledger);
  // changed_at is cleared first, so the checks at the end show that a counted write set it again.
  ledger.run("UPDATE backup_state SET changed_at = NULL");
  // The insert, update and delete are each checked on their own, one row apiece, so each must add
  // exactly one.
  for (const std::string& sql : {row.insert, row.update, row.remove}) {
    const std::int64_t before = seq_of(ledger);
    ledger.run(sql);
    EXPECT_EQ(seq_of(ledger), before + 1) << sql;
  }
  EXPECT_NE(ledger.scalar("SELECT typeof(changed_at) FROM backup_state"), "null");
  // changed_at must hold a current Unix time in seconds, not a small counter or a zero.
  EXPECT_GE(std::stoll(ledger.scalar("SELECT changed_at FROM backup_state")), 1'700'000'000);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ChangeCounting,
    ::testing::Values(
        CountedWrite{"members", "INSERT INTO members(id, name) VALUES(9, 'x')",
                     "UPDATE members SET name = 'y' WHERE id = 9", "DELETE FROM members WHERE id = 9"},
        CountedWrite{"instruments", "INSERT INTO instruments(id, kind, name) VALUES(9, 'etf', 'x')",
                     "UPDATE instruments SET name = 'y' WHERE id = 9", "DELETE FROM instruments WHERE id = 9"},
        CountedWrite{"transactions",
                     "INSERT INTO transactions(id, instrument_id, member_id, date, type) "
                     "VALUES(9, 1, 1, '2024-01-01', 'buy')",
                     "UPDATE transactions SET units = 2 WHERE id = 9", "DELETE FROM transactions WHERE id = 9"},
        CountedWrite{"assets", "INSERT INTO assets(id, type, name) VALUES(9, 'fd', 'x')",
                     "UPDATE assets SET is_closed = 1 WHERE id = 9", "DELETE FROM assets WHERE id = 9"},
        CountedWrite{"documents",
                     "INSERT INTO documents(id, category, title, file_name, blob_id) VALUES(9, 'c', 't', 'f', 'b')",
                     "UPDATE documents SET title = 'u' WHERE id = 9", "DELETE FROM documents WHERE id = 9"},
        CountedWrite{"notes", "INSERT INTO notes(id, kind, title) VALUES(9, 'k', 't')",
                     "UPDATE notes SET body = 'b' WHERE id = 9", "DELETE FROM notes WHERE id = 9"},
        CountedWrite{"folios", "INSERT INTO folios(folio, isin) VALUES('F', 'I')",
                     "UPDATE folios SET registrar = 'r' WHERE folio = 'F'", "DELETE FROM folios WHERE folio = 'F'"},
        CountedWrite{"income",
                     "INSERT INTO income(id, kind, name, amount, start) VALUES(9, 'salary', 'x', 1, '2024-01-01')",
                     "UPDATE income SET amount = 2 WHERE id = 9", "DELETE FROM income WHERE id = 9"},
        CountedWrite{"sips",
                     "INSERT INTO sips(id, instrument_id, member_id, amount, day, start) "
                     "VALUES(9, 1, 1, 100, 5, '2024-01-01')",
                     "UPDATE sips SET status = 'paused' WHERE id = 9", "DELETE FROM sips WHERE id = 9"},
        CountedWrite{"property_entries",
                     "INSERT INTO property_entries(id, asset_id, date, kind, amount) "
                     "VALUES(9, 1, '2024-01-01', 'repair', 5)",
                     "UPDATE property_entries SET amount = 6 WHERE id = 9",
                     "DELETE FROM property_entries WHERE id = 9"},
        CountedWrite{"property_values", "INSERT INTO property_values(asset_id, date, value) VALUES(1, '2024-01-01', 5)",
                     "UPDATE property_values SET value = 6 WHERE asset_id = 1",
                     "DELETE FROM property_values WHERE asset_id = 1"},
        CountedWrite{"imports", "INSERT INTO imports(id, file_name) VALUES(9, 'cas.pdf')",
                     "UPDATE imports SET format = 'cas' WHERE id = 9", "DELETE FROM imports WHERE id = 9"},
        CountedWrite{"settings", "INSERT INTO settings(key, value) VALUES('refresh_minutes', '5')",
                     "UPDATE settings SET value = '6' WHERE key = 'refresh_minutes'",
                     "DELETE FROM settings WHERE key = 'refresh_minutes'"}),
    [](const ::testing::TestParamInfo<CountedWrite>& info) { return info.param.table; });

TEST(ChangeCounting, AStatementOverManyRowsAddsOnePerRow) {
  Ledger ledger;
  ASSERT_TRUE(ledger.open().has_value());
  ledger.run("INSERT INTO notes(kind, title) VALUES('k', 'a'), ('k', 'b'), ('k', 'c')");
  const std::int64_t before = seq_of(ledger);
  ledger.run("UPDATE notes SET body = 'x'");
  // The triggers fire for each row, so one UPDATE over three notes adds 3, not 1.
  EXPECT_EQ(seq_of(ledger), before + 3);
}

TEST(ChangeCounting, FetchedAndDerivedTablesDoNotCount) {
  Ledger ledger;
  ASSERT_TRUE(ledger.open().has_value());
  add_parents(ledger);
  const std::int64_t before = seq_of(ledger);
  ledger.run(
      "INSERT INTO prices(instrument_id, date, close) VALUES(1, '2024-01-01', 10);"
      "UPDATE prices SET close = 11; DELETE FROM prices;"
      "INSERT INTO fx_rates(currency, date, rate_to_inr) VALUES('USD', '2024-01-01', 83); DELETE FROM fx_rates;"
      "INSERT INTO mf_schemes(code, name) VALUES('1', 'F'); UPDATE mf_schemes SET nav = 1; DELETE FROM mf_schemes;"
      "INSERT INTO history(key, date, value) VALUES('i:1', '2024-01-31', 1); DELETE FROM history;"
      "INSERT INTO snapshots(date, assets, liabilities, invested) VALUES('2024-01-31', 1, 0, 1);"
      "DELETE FROM snapshots;"
      "UPDATE backup_state SET backed_up_seq = seq;");
  EXPECT_EQ(seq_of(ledger), before);
}

class IgnoredSetting : public ::testing::TestWithParam<std::string> {};

TEST_P(IgnoredSetting, NeverMakesTheLedgerPending) {
  Ledger ledger;
  ASSERT_TRUE(ledger.open().has_value());
  const std::string key = GetParam();
  const std::int64_t before = seq_of(ledger);
  // Insert, update, upsert and delete of an ignored key must all leave seq. The upsert goes
  // through ON CONFLICT DO UPDATE, which fires the update trigger, not the insert trigger.
  ledger.run("INSERT INTO settings(key, value) VALUES('" + key + "', '1');"
             "UPDATE settings SET value = '2' WHERE key = '" + key + "';"
             "INSERT INTO settings(key, value) VALUES('" + key + "', '3') "
             "ON CONFLICT(key) DO UPDATE SET value = excluded.value;"
             "DELETE FROM settings WHERE key = '" + key + "';");
  EXPECT_EQ(seq_of(ledger), before) << key;
}

std::vector<std::string> ignored_setting_samples() {
  // The shared list is extended with keys that the patterns must catch: drive credential and
  // option keys, keys with a numeric suffix, and spellings in other letter cases.
  std::vector<std::string> keys(kSettingsIgnoredByBackup.begin(), kSettingsIgnoredByBackup.end());
  for (const char* key : {"gdrive_auto", "gdrive_refresh_token", "gdrive_account", "gdrive_client_id",
                          "gdrive_client_secret", "gdrivex", "GDRIVE_AUTO", "drive_folder", "quote_scale_12",
                          "currency_warned_7", "Quote_Scale_3"}) {
    keys.emplace_back(key);
  }
  return keys;
}

INSTANTIATE_TEST_SUITE_P(Keys, IgnoredSetting, ::testing::ValuesIn(ignored_setting_samples()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(ChangeCounting, OtherSettingsCount) {
  Ledger ledger;
  ASSERT_TRUE(ledger.open().has_value());
  // Near misses of the ignored keys: bare prefixes, a prefix inside another word, a pattern stem
  // without its suffix, and ordinary keys. Every one must add exactly one.
  for (const char* key : {"family_name", "refresh_minutes", "gdrive", "drive", "xgdrive_auto", "quote_scale",
                          "prices_updated_at_old", "tax_entries"}) {
    const std::int64_t before = seq_of(ledger);
    ledger.run(std::string("INSERT INTO settings(key, value) VALUES('") + key + "', '1')");
    EXPECT_EQ(seq_of(ledger), before + 1) << key;
  }
}

// The triggers spell out the ignored keys in SQL; settings_keys.h holds the
// same list for the native code. They must not drift apart.
TEST(ChangeCounting, TriggersIgnoreExactlyTheSharedList) {
  Ledger ledger;
  ASSERT_TRUE(ledger.open().has_value());
  std::set<std::string> expected(kSettingsIgnoredByBackup.begin(), kSettingsIgnoredByBackup.end());
  expected.insert(kSettingPatternsIgnoredByBackup.begin(), kSettingPatternsIgnoredByBackup.end());
  for (const char* event : {"insert", "update", "delete"}) {
    std::string sql = ledger.scalar(std::string("SELECT sql FROM sqlite_master WHERE name = 'backup_settings_") +
                                    event + "'");
    // Only the text before BEGIN is scanned, which is the trigger's condition, so quoted values in
    // the trigger body are not collected.
    std::string condition = sql.substr(0, sql.find("BEGIN"));
    std::set<std::string> literals;
    // Every single-quoted literal in the condition must be a key or pattern from the shared lists,
    // and every entry of those lists must appear there.
    std::regex quoted("'([^']*)'");
    for (auto it = std::sregex_iterator(condition.begin(), condition.end(), quoted); it != std::sregex_iterator(); ++it) {
      literals.insert((*it)[1]);
    }
    EXPECT_EQ(literals, expected) << event;
  }
}

// ---- the ledger's revision ---------------------------------------------------

std::int64_t revision_of(Ledger& ledger) { return std::stoll(ledger.scalar("SELECT revision FROM ledger_revision")); }

// A table added by a later script without its three triggers would let a
// cached dashboard outlive a change to it.
TEST(Revision, EveryTableAdvancesItOnEveryKindOfWrite) {
  Ledger ledger;
  ASSERT_TRUE(ledger.open().has_value());
  const auto tables = ledger.rows(kRevisedTables);
  // At least 18 tables, so an empty query result cannot pass the loop with no checks.
  EXPECT_GE(tables.size(), 18u);
  for (const std::string& table : tables) {
    for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
      // The LIKE matches the trigger's SQL text, so a trigger on the right event that changes the
      // revision in another way is not counted.
      const auto triggers = ledger.rows("SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = '" + table +
                                        "' AND sql LIKE '%AFTER " + event + " ON " + table +
                                        " FOR EACH ROW%UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;%'");
      EXPECT_EQ(triggers.size(), 1u) << table << " " << event;
    }
  }
}

TEST(Revision, WritesOfFamilyAndFetchedRowsAdvanceItButTheCacheDoesNot) {
  Ledger ledger;
  ASSERT_TRUE(ledger.open().has_value());
  // A new ledger starts at revision 1.
  EXPECT_EQ(ledger.scalar("SELECT revision FROM ledger_revision"), "1");
  add_parents(ledger);
  // Unlike seq, the revision also advances on fetched prices, history, any setting, and
  // backup_state itself.
  for (const std::string& sql : {
           std::string("UPDATE members SET name = 'Asha K' WHERE id = 1"),
           std::string("INSERT INTO prices(instrument_id, date, close) VALUES(1, '2024-01-01', 10)"),
           std::string("UPDATE prices SET close = 11"),
           std::string("DELETE FROM prices"),
           std::string("INSERT INTO history(key, date, value) VALUES('i:1', '2024-01-31', 1)"),
           std::string("INSERT INTO settings(key, value) VALUES('market_indicators', '{}')"),
           std::string("UPDATE backup_state SET backed_up_seq = seq"),
       }) {
    const std::int64_t before = revision_of(ledger);
    ledger.run(sql);
    EXPECT_GT(revision_of(ledger), before) << sql;
  }
  const std::int64_t before = revision_of(ledger);
  // dashboard_cache rows carry the revision they were computed at. Writing the cache must not
  // advance it, or an entry would no longer match as soon as it was stored.
  ledger.run("INSERT OR REPLACE INTO dashboard_cache(id, revision, key, figures) VALUES(1, 1, 'k', '{}');"
             "UPDATE dashboard_cache SET figures = '[]'; DELETE FROM dashboard_cache;");
  EXPECT_EQ(revision_of(ledger), before);
}

// The page writes the day's snapshot after every computation: that row alone
// must leave the revision, or no cached dashboard would ever match; any other
// day's row may change the change it shows against a past snapshot.
TEST(Revision, OnlyTheLedgersOwnTodaysSnapshotsLeaveIt) {
  struct Case {
    const char* date;
    bool advances;
  };
  // Each case uses a new ledger. Only rows dated today in local time, whether inserted, replaced,
  // updated or deleted, leave the revision; rows dated yesterday, a month ago or tomorrow advance
  // it on every statement.
  for (const Case& row : {Case{"date('now', 'localtime')", false}, Case{"date('now', 'localtime', '-1 day')", true},
                          Case{"date('now', 'localtime', '-30 days')", true},
                          Case{"date('now', 'localtime', '+1 day')", true}}) {
    Ledger ledger;
    ASSERT_TRUE(ledger.open().has_value());
    std::int64_t before = revision_of(ledger);
    for (const std::string& sql : {
             "INSERT OR REPLACE INTO snapshots(date, member_id, assets, liabilities, invested) VALUES(" +
                 std::string(row.date) + ", 0, 1, 0, 1)",
             "INSERT OR REPLACE INTO snapshots(date, member_id, assets, liabilities, invested) VALUES(" +
                 std::string(row.date) + ", 0, 2, 0, 1)",
             std::string("UPDATE snapshots SET assets = 3"),
             std::string("DELETE FROM snapshots"),
         }) {
      ledger.run(sql);
      EXPECT_EQ(revision_of(ledger) > before, row.advances) << row.date << ": " << sql;
      // before is read again after each statement, so each statement is judged on its own.
      before = revision_of(ledger);
    }
  }
  // A row moved onto or off today changes a past day's row.
  Ledger ledger;
  ASSERT_TRUE(ledger.open().has_value());
  ledger.run("INSERT INTO snapshots(date, member_id, assets, liabilities, invested) "
             "VALUES(date('now', 'localtime'), 0, 1, 0, 1)");
  const std::int64_t before = revision_of(ledger);
  // Moving today's row to eight days ago changes a past day's row, so the revision advances even
  // though the row started on today.
  ledger.run("UPDATE snapshots SET date = date('now', 'localtime', '-8 days')");
  EXPECT_GT(revision_of(ledger), before);
}

TEST(Revision, AnOlderLedgerGainsItOnMigration) {
  Ledger ledger;
  // From version 12, migrating adds ledger_revision at 1 and an empty cache, and the new triggers
  // then work on rows written before the migration.
  ledger.create_at_version(12, "INSERT INTO members(id, name) VALUES(1, 'Asha');");
  ASSERT_TRUE(ledger.open().has_value());
  EXPECT_EQ(ledger.scalar("SELECT revision FROM ledger_revision"), "1");
  EXPECT_EQ(ledger.scalar("SELECT count(*) FROM dashboard_cache"), "0");
  ledger.run("DELETE FROM members");
  EXPECT_GT(revision_of(ledger), 1);
}

}  // namespace
}  // namespace corvane
