/*
 * Tests the vault commands end to end: through the dispatcher, and through create_vault_with_kdf
 * wherever a test picks its own key-derivation parameters. One scenario walks a single ledger
 * through create, lock, unlock, change of password and recovery. Table-driven cases check that
 * each failure answers one exact sentence and leaves the data folder byte for byte as it was, and
 * unlocked or locked as before. Other tests look at the metadata file the commands write, folders
 * that hold only part of a ledger, the spellings of a recovery key that recover accepts, and what
 * vault_lock clears from AppState. Only the first scenario builds its ledger with the default
 * Kdf::kNewVault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include "crypto/vault_file.h"
#include "runtime/data_folder.h"
#include "support/dispatch.h"
#include "support/fake_platform.h"
#include "support/ledger_fixture.h"
#include "support/temp_dir.h"
#include "vault/vault_commands.h"

namespace corvane {
namespace {

using nlohmann::json;
using testing::call_command;
using testing::LedgerFixture;
using testing::TempDir;
using testing::TestApp;

// An alias for the fixture's password, so the walkthrough can name its passwords first, second and
// third.
constexpr const char* kFirstPassword = LedgerFixture::kPassword;

// Asks vault_status and re-parses its dump as nlohmann::json; EXPECT is used because a gtest
// ASSERT cannot return from a function that returns a value.
json status_of(App& app) {
  auto status = call_command(app, "vault_status");
  EXPECT_TRUE(status.has_value());
  return json::parse(status->dump());
}

// get<bool> throws if the status has no boolean "unlocked", which fails the test loudly rather
// than reading a default.
bool unlocked(App& app) { return status_of(app)["unlocked"].get<bool>(); }

// On success this returns a marker holding the dump, so comparing against an expected sentence
// fails and shows what the command answered instead.
std::string error_of(const testing::Reply& answer) { return answer ? "(no error: " + answer->dump() + ")" : answer.error(); }

// A gtest ASSERT here returns only from this helper, so the caller's test goes on but is already
// marked failed.
void expect_null(const testing::Reply& answer) {
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_TRUE(answer->is_null()) << answer->dump();
}

// A row written before a lock must still be there after each unlock: every
// path opens the same ledger with the same key.
void expect_ledger_holds_family(LedgerFixture& ledger) {
  // Exactly one row is expected, so a duplicate settings key would also fail.
  auto rows = ledger.query("SELECT value FROM settings WHERE key = 'family_name'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["value"], "Rao Family");
}

TEST(VaultCommands, CreateLockUnlockChangeRecoverUnlock) {
  LedgerFixture ledger;  // vault_create through the dispatcher, production parameters
  App& app = ledger.app();
  // A freshly created ledger exists and is left unlocked.
  EXPECT_EQ(status_of(app)["exists"], true);
  EXPECT_TRUE(unlocked(app));
  // The printed key is 8 groups of 4 characters joined by 7 dashes: 32 + 7 = 39.
  EXPECT_EQ(ledger.recovery_key().size(), 39u);
  // This row is what expect_ledger_holds_family checks after each way of opening the ledger below.
  ledger.execute("INSERT INTO settings(key, value) VALUES('family_name', 'Rao Family')");

  expect_null(call_command(app, "vault_lock"));
  EXPECT_FALSE(unlocked(app));
  // A wrong password is refused; the next line then shows that the right one still opens the
  // ledger after the failure.
  EXPECT_EQ(error_of(call_command(app, "vault_unlock", {{"password", "not the password"}})), "Wrong password");
  expect_null(call_command(app, "vault_unlock", {{"password", kFirstPassword}}));
  expect_ledger_holds_family(ledger);

  const std::string second = "second password";
  expect_null(call_command(app, "vault_change_password", {{"oldPassword", kFirstPassword}, {"newPassword", second}}));
  EXPECT_TRUE(unlocked(app)) << "a password change leaves the ledger open";
  expect_null(call_command(app, "vault_lock"));
  // After the change, the first password no longer opens the ledger.
  EXPECT_EQ(error_of(call_command(app, "vault_unlock", {{"password", kFirstPassword}})), "Wrong password");
  expect_null(call_command(app, "vault_unlock", {{"password", second}}));
  expect_null(call_command(app, "vault_lock"));

  // The recovery key as someone might type it back: lower case, no dashes.
  std::string typed;
  // Lower-cases the key and drops its dashes, leaving 32 characters.
  for (char c : ledger.recovery_key()) {
    if (c != '-') typed.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  const std::string third = "third password";
  // Recovery sets a new password and leaves the ledger unlocked, with its data intact.
  expect_null(call_command(app, "vault_recover", {{"recoveryKey", typed}, {"newPassword", third}}));
  EXPECT_TRUE(unlocked(app));
  expect_ledger_holds_family(ledger);
  expect_null(call_command(app, "vault_lock"));
  // The password set before recovery is replaced, not kept alongside the new one.
  EXPECT_EQ(error_of(call_command(app, "vault_unlock", {{"password", second}})), "Wrong password");
  expect_null(call_command(app, "vault_unlock", {{"password", third}}));
  expect_ledger_holds_family(ledger);
}

// ---- failures: each answers its sentence and leaves the data folder as it was

enum class Start { kEmptyFolder, kLocked, kUnlocked };

// name becomes the gtest case name; error is the exact text the command must answer.
struct FailureCase {
  const char* name;
  Start start;
  const char* command;
  json args;
  const char* error;
};

// Every file under `folder` with its bytes.
std::map<std::string, std::string> folder_contents(const std::filesystem::path& folder) {
  // Folders are listed with empty bytes, so a created or removed folder also changes the map;
  // being sorted, two maps compare equal whatever order the iterator visits entries in.
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    std::string bytes;
    if (entry.is_regular_file()) {
      std::ifstream file(entry.path(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    contents[std::filesystem::relative(entry.path(), folder).string()] = bytes;
  }
  return contents;
}

class VaultCommandFails : public ::testing::TestWithParam<FailureCase> {};

// Shaped like a printed recovery key: eight groups of four characters joined by dashes.
const std::string kWrongRecoveryKey = "0000-0000-0000-0000-0000-0000-0000-0000";

TEST_P(VaultCommandFails, WithItsSentenceAndNothingChanged) {
  const FailureCase& row = GetParam();
  // Only the objects that the chosen starting state needs are built, and they live until the end
  // of the test.
  std::optional<LedgerFixture> ledger;
  std::optional<TempDir> empty_dir;
  std::optional<TestApp> empty_app;
  App* app;
  std::filesystem::path folder;
  if (row.start == Start::kEmptyFolder) {
    // The folder is made before the TestApp that opens it.
    empty_dir.emplace();
    empty_app.emplace(empty_dir->path());
    app = &empty_app->app;
    folder = empty_dir->path();
  } else {
    ledger.emplace(LedgerFixture::Kdf::kCheap);
    app = &ledger->app();
    folder = ledger->data_dir();
    if (row.start == Start::kLocked) {
      // Locking must succeed, or the case would not be testing a locked start.
      ASSERT_TRUE(call_command(*app, "vault_lock").has_value());
    }
  }
  // Both the files and the unlocked flag are captured before the command, so a failure that wrote
  // anything or opened the ledger is caught.
  const auto before = folder_contents(folder);
  const bool was_unlocked = unlocked(*app);

  EXPECT_EQ(error_of(call_command(*app, row.command, row.args)), row.error);
  EXPECT_EQ(folder_contents(folder), before);
  EXPECT_EQ(unlocked(*app), was_unlocked);
}

// The rows also fix which check runs first. An existing ledger is reported before the password
// rule, even for a one-character password. In recover and change-password, the length rule is
// reported before the key or current password is tested. Unlock applies no length rule, so a short
// password is simply wrong.
INSTANTIATE_TEST_SUITE_P(
    Table, VaultCommandFails,
    ::testing::Values(
        // 7 code points, 14 bytes.
        FailureCase{"CreateWithSevenCharacters", Start::kEmptyFolder, "vault_create",
                    {{"password", "ééééééé"}}, "Use at least 8 characters"},
        FailureCase{"CreateOverALockedLedgerBeforeThePasswordRule", Start::kLocked, "vault_create",
                    {{"password", "x"}}, "A ledger already exists on this device"},
        FailureCase{"CreateOverAnOpenLedger", Start::kUnlocked, "vault_create", {{"password", "long enough"}},
                    "A ledger already exists on this device"},
        FailureCase{"UnlockWithAWrongPassword", Start::kLocked, "vault_unlock", {{"password", "wrong password"}},
                    "Wrong password"},
        FailureCase{"UnlockWithAShortPasswordIsJustWrong", Start::kLocked, "vault_unlock", {{"password", "abc"}},
                    "Wrong password"},
        FailureCase{"UnlockWithoutAVaultFile", Start::kEmptyFolder, "vault_unlock", {{"password", "whatever1"}},
                    "No ledger found"},
        FailureCase{"UnlockWithoutThePassword", Start::kLocked, "vault_unlock", json::object(),
                    "invalid args `password` for command `vault_unlock`: command vault_unlock missing required key "
                    "password"},
        FailureCase{"RecoverWithAWrongKey", Start::kLocked, "vault_recover",
                    {{"recoveryKey", kWrongRecoveryKey}, {"newPassword", "new password"}},
                    "That recovery key doesn't match this ledger"},
        FailureCase{"RecoverShortPasswordIsReportedFirst", Start::kLocked, "vault_recover",
                    {{"recoveryKey", kWrongRecoveryKey}, {"newPassword", "short"}}, "Use at least 8 characters"},
        FailureCase{"RecoverWithoutAVaultFile", Start::kEmptyFolder, "vault_recover",
                    {{"recoveryKey", kWrongRecoveryKey}, {"newPassword", "new password"}}, "No ledger found"},
        FailureCase{"ChangeWithAWrongCurrentPassword", Start::kUnlocked, "vault_change_password",
                    {{"oldPassword", "not it at all"}, {"newPassword", "new password"}}, "Current password is wrong"},
        FailureCase{"ChangeShortPasswordIsReportedFirst", Start::kUnlocked, "vault_change_password",
                    {{"oldPassword", "not it at all"}, {"newPassword", "1234567"}}, "Use at least 8 characters"},
        FailureCase{"ChangeWithoutAVaultFile", Start::kEmptyFolder, "vault_change_password",
                    {{"oldPassword", "whatever1"}, {"newPassword", "new password"}}, "No ledger found"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// ---- the vault file as the commands see it

TEST(VaultCreate, EightNonAsciiCharactersPassTheRule) {
  // Eight code points (16 bytes) pass where seven fail in the failure table, so the length rule
  // counts characters, not bytes.
  TempDir dir;
  TestApp test(dir.path());
  CommandContext context{test.app.state(), test.app.platform()};
  // Tiny Argon2 parameters keep this fast, while the same command body runs.
  auto created = testing::reply_of(create_vault_with_kdf(context, "éééééééé", KdfParams{8, 1, 1}));
  ASSERT_TRUE(created.has_value()) << created.error();
  EXPECT_TRUE(unlocked(test.app));
}

TEST(VaultCreate, StampsTheClockAndSealsBothKeys) {
  TempDir dir;
  TestApp test(dir.path());
  // The clock is set explicitly so the expected stamp does not depend on FakeClock's default.
  test.clock.set_unix(1'765'000'000);
  CommandContext context{test.app.state(), test.app.platform()};
  auto created = testing::reply_of(create_vault_with_kdf(context, LedgerFixture::kPassword, KdfParams{8, 1, 1}));
  ASSERT_TRUE(created.has_value()) << created.error();
  auto meta = read_meta(dir.path());
  ASSERT_TRUE(meta.has_value());
  // created_at comes from the fake clock, in ISO 8601 form with an explicit UTC offset.
  EXPECT_EQ(meta->created_at, "2025-12-06T05:46:40+00:00");
  EXPECT_EQ(meta->version, 1u);
  // The answer is the recovery key: eight groups of four upper-case hex digits joined by dashes.
  EXPECT_TRUE(std::regex_match(created->get<std::string>(), std::regex("([0-9A-F]{4}-){7}[0-9A-F]{4}")));
}

// Every file under `root` with its bytes, links as their targets: what
// "changes no byte" compares.
std::map<std::string, std::string> snapshot(const std::filesystem::path& root) {
  // Unlike folder_contents, links are recorded by their target without being followed, so a
  // dangling link is captured too, and directories get a trailing slash.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).string();
    if (entry.is_symlink()) {
      files[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      files[name + "/"] = "";
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      files[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return files;
}

struct DamagedFolder {
  const char* name;
  // make gets the empty data folder to damage and the folder of a real, locked ledger to copy
  // pieces from.
  std::function<void(const std::filesystem::path& data_dir, const std::filesystem::path& ledger)> make;
};

// Shapes a failed move or a damaged disk can leave: none is written over,
// because one may hold the only copy of the sealed keys or of the database.
class VaultCreateOnDamagedFolder : public ::testing::TestWithParam<DamagedFolder> {};

TEST_P(VaultCreateOnDamagedFolder, RefusesAndChangesNoByte) {
  LedgerFixture other(LedgerFixture::Kdf::kCheap);
  // The ledger is locked before any of its files are copied.
  ASSERT_TRUE(call_command(other.app(), "vault_lock").has_value());
  TempDir dir;
  GetParam().make(dir.path(), other.data_dir());
  const auto before = snapshot(dir.path());
  // The app is made after the damage, so it starts over the folder as the damage left it.
  TestApp test(dir.path());
  CommandContext context{test.app.state(), test.app.platform()};
  auto created = testing::reply_of(create_vault_with_kdf(context, "a new password", KdfParams{8, 1, 1}));
  // Every shape is refused with the same ledger-exists text, and the app stays locked.
  EXPECT_EQ(error_of(created), kLedgerExistsText);
  EXPECT_EQ(snapshot(dir.path()), before);
  EXPECT_FALSE(unlocked(test.app));
}

void copy_in(const std::filesystem::path& ledger, const std::filesystem::path& data_dir, const char* name) {
  // Recursive copy, so a folder arrives with its contents.
  std::filesystem::copy(ledger / name, data_dir / name, std::filesystem::copy_options::recursive);
}

// Each shape leaves only part of a ledger: the vault file, the database or a sealed document on
// its own, a link in the vault file's place that points nowhere, or a file where the docs folder
// belongs.
INSTANTIATE_TEST_SUITE_P(
    Shapes, VaultCreateOnDamagedFolder,
    ::testing::Values(
        DamagedFolder{"vault_file_alone", [](auto& dir, auto& ledger) { copy_in(ledger, dir, "corvane.json"); }},
        DamagedFolder{"database_alone", [](auto& dir, auto& ledger) { copy_in(ledger, dir, "corvane.db"); }},
        DamagedFolder{"documents_alone",
                      [](auto& dir, auto&) {
                        std::filesystem::create_directories(dir / "docs");
                        std::ofstream(dir / "docs" / "5f0c.bin") << "sealed";
                      }},
        DamagedFolder{"vault_file_and_documents",
                      [](auto& dir, auto& ledger) {
                        copy_in(ledger, dir, "corvane.json");
                        std::filesystem::create_directories(dir / "docs");
                        std::ofstream(dir / "docs" / "5f0c.bin") << "sealed";
                      }},
        DamagedFolder{"dangling_link_as_vault_file",
                      [](auto& dir, auto&) { std::filesystem::create_symlink(dir / "gone.json", dir / "corvane.json"); }},
        DamagedFolder{"docs_as_a_file", [](auto& dir, auto&) { std::ofstream(dir / "docs") << "not a folder"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike documents_alone, a docs folder with nothing in it does not block creation.
TEST(VaultCreate, AnEmptyDocsFolderIsNoTraceOfALedger) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "docs");
  TestApp test(dir.path());
  CommandContext context{test.app.state(), test.app.platform()};
  auto created = testing::reply_of(create_vault_with_kdf(context, "a new password", KdfParams{8, 1, 1}));
  EXPECT_TRUE(created.has_value()) << error_of(created);
}

TEST(VaultCommands, ChangedKdfStillUnlocksAndSurvivesChanges) {
  TempDir dir;
  TestApp test(dir.path());
  CommandContext context{test.app.state(), test.app.platform()};
  // The non-default parameters let the test see that later rewrites keep them rather than
  // resetting to the defaults.
  const KdfParams edited{64, 2, 2};  // other valid values, two lanes
  auto created = testing::reply_of(create_vault_with_kdf(context, "first password", edited));
  ASSERT_TRUE(created.has_value()) << created.error();
  const Meta original = read_meta(dir.path()).value();

  expect_null(call_command(test.app, "vault_lock"));
  expect_null(call_command(test.app, "vault_unlock", {{"password", "first password"}}));
  expect_null(call_command(test.app, "vault_change_password",
                           {{"oldPassword", "first password"}, {"newPassword", "second password"}}));
  // Changing the password rewraps only the password slot: new salt and wrap, with the recovery
  // slot, the parameters and the creation time kept.
  const Meta changed = read_meta(dir.path()).value();
  EXPECT_EQ(changed.kdf, edited);
  EXPECT_NE(changed.pw_salt, original.pw_salt);
  EXPECT_NE(changed.pw_wrapped, original.pw_wrapped);
  EXPECT_EQ(changed.rc_salt, original.rc_salt);
  EXPECT_EQ(changed.rc_wrapped, original.rc_wrapped);
  EXPECT_EQ(changed.created_at, original.created_at);

  expect_null(call_command(test.app, "vault_lock"));
  // Recovery uses the key from create's answer, and it too keeps the parameters and the recovery
  // wrap.
  expect_null(call_command(test.app, "vault_recover",
                           {{"recoveryKey", created->get<std::string>()}, {"newPassword", "third password"}}));
  const Meta recovered = read_meta(dir.path()).value();
  EXPECT_EQ(recovered.kdf, edited);
  EXPECT_EQ(recovered.rc_wrapped, original.rc_wrapped);
  EXPECT_EQ(recovered.created_at, original.created_at);
  expect_null(call_command(test.app, "vault_lock"));
  expect_null(call_command(test.app, "vault_unlock", {{"password", "third password"}}));
}

void rewrite_meta(const std::filesystem::path& dir, const std::function<void(Meta&)>& edit) {
  // value() throws if the metadata cannot be read, which fails the test.
  Meta meta = read_meta(dir).value();
  edit(meta);
  ASSERT_TRUE(write_meta(dir, meta).has_value());
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

TEST(VaultCommands, UpperCaseHexUnwrapsAndADamagedSealIsAWrongPassword) {
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  expect_null(call_command(ledger.app(), "vault_lock"));
  // Upper-casing the stored hex must still unwrap, so hex is read case-insensitively.
  rewrite_meta(ledger.data_dir(), [](Meta& meta) {
    meta.pw_salt = upper(meta.pw_salt);
    meta.pw_wrapped = upper(meta.pw_wrapped);
  });
  expect_null(call_command(ledger.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}}));
  expect_null(call_command(ledger.app(), "vault_lock"));

  // Flips one hex character at index 100 between '0' and '1' (any other becomes '0'), so the
  // stored seal no longer unwraps.
  rewrite_meta(ledger.data_dir(), [](Meta& meta) { meta.pw_wrapped[100] = meta.pw_wrapped[100] == '0' ? '1' : '0'; });
  EXPECT_EQ(error_of(call_command(ledger.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}})),
            "Wrong password");
  // A salt that is not hex also answers the wrong-password sentence rather than a different error.
  rewrite_meta(ledger.data_dir(), [](Meta& meta) { meta.pw_salt = "not hex"; });
  EXPECT_EQ(error_of(call_command(ledger.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}})),
            "Wrong password");
  // A hostile file asking for 64 GiB is refused before any work, still as a
  // wrong password.
  rewrite_meta(ledger.data_dir(), [](Meta& meta) { meta.kdf.m_cost = 0xFFFFFFFF; });
  EXPECT_EQ(error_of(call_command(ledger.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}})),
            "Wrong password");
}

// ---- the recovery key as typed

struct TypedKey {
  const char* name;
  // type turns the printed key into what a person typed; opens says whether recover should succeed
  // with it.
  std::function<std::string(const std::string&)> type;
  bool opens;
};

class VaultRecover : public ::testing::TestWithParam<TypedKey> {};

TEST_P(VaultRecover, AcceptsTheKeyHoweverItIsTyped) {
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  expect_null(call_command(ledger.app(), "vault_lock"));
  const std::string typed = GetParam().type(ledger.recovery_key());
  testing::Reply answer = call_command(ledger.app(), "vault_recover", {{"recoveryKey", typed}, {"newPassword", "new password"}});
  if (GetParam().opens) {
    expect_null(answer);
    EXPECT_TRUE(unlocked(ledger.app()));
    // After recovery the old password is refused, which shows the new password took effect;
    // "x2345678" has 8 characters, so the length rule does not fire first.
    EXPECT_EQ(error_of(call_command(ledger.app(), "vault_change_password",
                                    {{"oldPassword", LedgerFixture::kPassword}, {"newPassword", "x2345678"}})),
              "Current password is wrong");
  } else {
    // A rejected key leaves the ledger locked.
    EXPECT_EQ(error_of(answer), "That recovery key doesn't match this ledger");
    EXPECT_FALSE(unlocked(ledger.app()));
  }
}

std::string without_dashes(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c != '-') out.push_back(c);
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, VaultRecover,
    ::testing::Values(
        TypedKey{"Printed", [](const std::string& key) { return key; }, true},
        TypedKey{"LowerCase",
                 [](const std::string& key) {
                   // Lower-cases every character; the dashes are unaffected.
                   std::string out = key;
                   for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                   return out;
                 },
                 true},
        TypedKey{"WithoutDashes", without_dashes, true},
        TypedKey{"WithSpaces",
                 [](const std::string& key) {
                   // Each dash becomes a space, so the groups are separated by spaces instead.
                   std::string out = key;
                   for (char& c : out) c = c == '-' ? ' ' : c;
                   return out;
                 },
                 true},
        TypedKey{"OverTwoLines",
                 [](const std::string& key) { return key.substr(0, 19) + "\n" + key.substr(20) + "\n"; }, true},
        TypedKey{"OneWrongDigit",
                 [](const std::string& key) {
                   std::string out = key;
                   // Index 5 is the first character of the second group (index 4 is a dash). It
                   // steps to the next hex digit, with F wrapping to 0 and 9 to A, so it always
                   // changes and stays hex.
                   out[5] = out[5] == 'F' ? '0' : (out[5] == '9' ? 'A' : static_cast<char>(out[5] + 1));
                   return out;
                 },
                 false},
        TypedKey{"OneDigitMissing", [](const std::string& key) { return key.substr(1); }, false}),
    [](const ::testing::TestParamInfo<TypedKey>& info) { return std::string(info.param.name); });

// ---- locking

TEST(VaultLock, ForgetsTheKeyTokenAndDecryptedCopies) {
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  AppState& state = ledger.state();
  // A decrypted copy left under tmp, which the lock must remove.
  std::filesystem::create_directories(ledger.data_dir() / "tmp" / "opened");
  std::ofstream(ledger.data_dir() / "tmp" / "opened" / "pan.pdf") << "plaintext";
  **state.access_token.lock() = AccessToken{"ya29.token", 1'765'003'600};
  **state.pending_refresh_token.lock() = "1//pending";
  // The Drive account is set so the test can show that locking leaves it alone.
  state.drive.lock().value()->account = "family@example.com";

  expect_null(call_command(ledger.app(), "vault_lock"));
  // Locking clears the open database, the key and the access token, and removes tmp.
  EXPECT_FALSE(**state.db.lock());
  EXPECT_FALSE(**state.key.lock());
  EXPECT_FALSE(**state.access_token.lock());
  EXPECT_FALSE(std::filesystem::exists(ledger.data_dir() / "tmp"));
  // Not the lock's to forget: the Drive connection survives it.
  EXPECT_EQ(**state.pending_refresh_token.lock(), "1//pending");
  EXPECT_EQ(state.drive.lock().value()->account, "family@example.com");
  // With the database closed, queries answer "locked".
  EXPECT_EQ(error_of(call_command(ledger.app(), "db_query", {{"sql", "SELECT 1"}, {"params", json::array()}})),
            "locked");

  // Locking again answers null and still clears tmp.
  std::filesystem::create_directories(ledger.data_dir() / "tmp");
  // Locking a locked ledger still answers null and still removes a tmp folder made in between.
  expect_null(call_command(ledger.app(), "vault_lock"));
  EXPECT_FALSE(std::filesystem::exists(ledger.data_dir() / "tmp"));
}

TEST(VaultLock, HoldsThe32ByteKeyWhileUnlocked) {
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  auto key = ledger.state().key.lock();
  ASSERT_TRUE(key.has_value());
  const std::optional<SecretBytes>& held = **key;
  ASSERT_TRUE(held.has_value());
  // The key held while unlocked is 32 bytes long.
  EXPECT_EQ(held->size(), 32u);
}

TEST(VaultChangePassword, WorksWhileLocked) {
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  expect_null(call_command(ledger.app(), "vault_lock"));
  // The password can be changed without unlocking, and the ledger stays locked afterwards.
  expect_null(call_command(ledger.app(), "vault_change_password",
                           {{"oldPassword", LedgerFixture::kPassword}, {"newPassword", "a new password"}}));
  EXPECT_FALSE(unlocked(ledger.app()));
  // The old password is refused and the new one opens the ledger.
  EXPECT_EQ(error_of(call_command(ledger.app(), "vault_unlock", {{"password", LedgerFixture::kPassword}})),
            "Wrong password");
  expect_null(call_command(ledger.app(), "vault_unlock", {{"password", "a new password"}}));
}

}  // namespace
}  // namespace corvane
