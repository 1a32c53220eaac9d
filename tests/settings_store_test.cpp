/*
 * Exercises settings and backup-counter reads against a ledger opened by LedgerFixture with its
 * cheap key derivation. Settings calls go through with_ledger by way of on_ledger. The fixture's
 * raw SQL then sets up rows, odd value types, a dropped table and a deleted counter row, which
 * shows how get_setting, set_setting and read_backup_state report each case. The last test locks
 * and unlocks through app commands. It shows that a refresh token parked in shared state is
 * written to settings on unlock and then cleared.
 */
#include <gtest/gtest.h>

#include "ledger/ledger_access.h"
#include "ledger/settings_keys.h"
#include "ledger/settings_store.h"
#include "support/dispatch.h"
#include "support/ledger_fixture.h"

namespace corvane {
namespace {

using testing::call_command;
using testing::LedgerFixture;

template <typename Work>
auto on_ledger(LedgerFixture& fixture, Work&& work) {
  // with_ledger takes a callback that returns std::expected, so the work's plain result is wrapped
  // as a success. If with_ledger itself fails, the callers' .value() throws instead of returning.
  return with_ledger(fixture.state(), [&](LedgerConnection& connection) {
    return std::expected<decltype(work(connection)), std::string>(work(connection));
  });
}

TEST(Settings, GetAndSet) {
  LedgerFixture fixture(LedgerFixture::Kdf::kCheap);
  auto read = [&](std::string_view key) {
    return on_ledger(fixture, [&](LedgerConnection& c) { return get_setting(c, key); }).value();
  };
  auto write = [&](std::string_view key, std::optional<std::string_view> value) {
    return on_ledger(fixture, [&](LedgerConnection& c) { return set_setting(c, key, value); }).value();
  };

  EXPECT_EQ(read("family_name"), std::nullopt);
  // set_setting reports one changed row both for the first insert and, below, for the overwrite.
  EXPECT_EQ(write("family_name", "Rao"), 1u);
  EXPECT_EQ(read("family_name"), "Rao");
  EXPECT_EQ(write("family_name", "Iyer"), 1u);
  EXPECT_EQ(read("family_name"), "Iyer");
  // A single row after two writes shows that the second write replaced the value instead of adding
  // a row.
  EXPECT_EQ(fixture.query("SELECT count(*) AS n FROM settings WHERE key = 'family_name'").dump(), R"([{"n":1}])");

  // Writing nullopt keeps the row but stores SQL NULL, and get_setting reads that back as absent.
  EXPECT_EQ(write("family_name", std::nullopt), 1u);
  EXPECT_EQ(read("family_name"), std::nullopt);
  EXPECT_EQ(fixture.query("SELECT typeof(value) AS t FROM settings WHERE key = 'family_name'").dump(),
            R"([{"t":"null"}])");

  EXPECT_EQ(write("", ""), 1u);  // the empty key and value are texts, not NULL
  EXPECT_EQ(read(""), "");

  fixture.execute("INSERT INTO settings(key, value) VALUES('number', 5)");  // stored as text by the column affinity
  EXPECT_EQ(read("number"), "5");
  // A blob value reads back as absent, so only values stored as text come back from get_setting.
  fixture.execute("INSERT INTO settings(key, value) VALUES('blob', x'01')");
  EXPECT_EQ(read("blob"), std::nullopt);

  // With the table gone, get_setting still answers absent, while set_setting returns SQLite's own
  // error text.
  fixture.execute("DROP TABLE settings");
  EXPECT_EQ(read("family_name"), std::nullopt);
  auto failed = on_ledger(fixture, [](LedgerConnection& c) { return set_setting(c, "k", "v"); }).value();
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error(), "no such table: settings");
}

TEST(BackupState, ReadsTheCounterRow) {
  LedgerFixture fixture(LedgerFixture::Kdf::kCheap);
  auto fresh = read_backup_state(fixture.state());
  ASSERT_TRUE(fresh.has_value()) << fresh.error();
  // A fresh ledger starts with seq 1 and backed_up_seq 0, and that gap is what makes pending()
  // true.
  EXPECT_EQ(fresh->seq, 1);
  EXPECT_EQ(fresh->backed_up_seq, 0);
  EXPECT_TRUE(fresh->pending());

  // pending() turns false once backed_up_seq equals seq.
  fixture.execute("UPDATE backup_state SET backed_up_seq = seq, changed_at = 1765000000");
  auto backed_up = read_backup_state(fixture.state());
  ASSERT_TRUE(backed_up.has_value());
  EXPECT_FALSE(backed_up->pending());
  EXPECT_EQ(backed_up->changed_at, 1765000000);

  // A text changed_at and a missing row each surface the row reader's own message rather than a
  // default state.
  fixture.execute("UPDATE backup_state SET changed_at = 'soon'");
  EXPECT_EQ(read_backup_state(fixture.state()).error(), "Invalid column type");
  fixture.execute("DELETE FROM backup_state");
  EXPECT_EQ(read_backup_state(fixture.state()).error(), "Query returned no rows");

  ASSERT_TRUE(call_command(fixture.app(), "vault_lock").has_value());
  // Once the vault is locked, the read fails with "locked" instead of a row-reading error.
  EXPECT_EQ(read_backup_state(fixture.state()).error(), "locked");
}

// A Google sign-in that finished while the ledger was locked leaves its
// refresh token in memory; the next unlock stores it and forgets it.
TEST(OpenLedger, SavesAPendingRefreshToken) {
  LedgerFixture fixture(LedgerFixture::Kdf::kCheap);
  ASSERT_TRUE(call_command(fixture.app(), "vault_lock").has_value());
  **fixture.state().pending_refresh_token.lock() = "1//refresh-token";
  ASSERT_TRUE(call_command(fixture.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}}).has_value());
  // The token must land under kSettingDriveRefreshToken with exactly the value parked before
  // unlock.
  EXPECT_EQ(fixture.query("SELECT value FROM settings WHERE key = ?1", {kSettingDriveRefreshToken}).dump(),
            R"([{"value":"1//refresh-token"}])");
  EXPECT_EQ(**fixture.state().pending_refresh_token.lock(), std::nullopt);
}

}  // namespace
}  // namespace corvane
