/*
 * Tests the start-up step that prepares the data folder: setup_app, together with
 * copy_dir_recursive, has_any_ledger, app_data_dir and former_data_dir. Each setup case builds a
 * data folder and its former-edition sibling from a text Tree under one temporary parent. It then
 * runs setup_app on a fresh App with standard error captured, and compares the listed folders and
 * the registered AppState with what is expected. Failure tests force an uncreatable folder, a
 * folder link in the copy source and an over-long path, to show which errors end start-up and
 * which are only printed. Permission tests check that copies end up owner-only whatever the source
 * modes or the umask.
 */
#include "runtime/setup_app.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "build_config.h"
#include "runtime/data_folder.h"
#include "support/fake_platform.h"
#include "support/stepped_sleeper.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A folder tree as text: "docs/" is a folder, "corvane.db=abc" a file with
// its content. A file given without content holds its own path, so a
// listing shows where each copied file came from.
using Tree = std::vector<std::string>;

void make_tree(const fs::path& root, const Tree& entries) {
  fs::create_directories(root);
  for (const std::string& entry : entries) {
    // A trailing slash marks a folder with nothing to write, so it is only created.
    if (entry.ends_with('/')) {
      fs::create_directories(root / entry);
      continue;
    }
    const auto equals = entry.find('=');
    const std::string name = entry.substr(0, equals);
    // Parent folders are made for each file, so "docs/ab12" works without "docs/" being listed
    // first.
    fs::create_directories((root / name).parent_path());
    // Binary mode keeps the written bytes exactly as given, so listings compare byte for byte.
    std::ofstream(root / name, std::ios::binary) << (equals == std::string::npos ? entry : entry.substr(equals + 1));
  }
}

std::string content_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Sorted, folders with a trailing "/", files as "path=content".
Tree list_tree(const fs::path& root) {
  Tree entries;
  // A missing root lists as empty, the same as an empty folder, so an expected {} does not tell
  // the two apart.
  if (!fs::exists(root)) return entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string relative = entry.path().lexically_relative(root).string();
    // Each file entry carries its content, which with make_tree's defaults shows the path it was
    // first written at.
    entries.push_back(entry.is_directory() ? relative + "/" : relative + "=" + content_of(entry.path()));
  }
  // Directory iteration order is unspecified, so the listing is sorted to compare against the
  // fixed expectations.
  std::ranges::sort(entries);
  return entries;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A data folder and the former edition's folder side by side, as on a
// real machine, and an App that setup_app has not yet seen.
struct StartUp {
  TempDir parent;
  // The data folder and the former folder are siblings under the same temporary parent, which is
  // where former_data_dir looks.
  fs::path data_dir = parent.path() / build::kAppId;
  fs::path former_dir = parent.path() / build::kFormerAppId;
  testing::FakeClock clock;
  // Holds the automatic backup's first sleep for good: that task never ends,
  // and must not outlive this App.
  testing::SteppedSleeper& sleeper = testing::SteppedSleeper::make();
  testing::RecordingOpener opener;
  // The App gets fake endpoints, clock, sleeper and opener, so setup never reaches a real network
  // or desktop.
  App app{Platform{Endpoints{}, clock, sleeper, opener}};

  // setup_app's result and what it wrote to standard error, line by line.
  std::pair<std::expected<void, std::string>, std::vector<std::string>> run() {
    ::testing::internal::CaptureStderr();
    // Standard error is captured only around setup_app, so the returned lines are exactly what
    // setup printed.
    auto result = setup_app(app, data_dir);
    return {result, lines_of(::testing::internal::GetCapturedStderr())};
  }
};

// The marker as list_tree shows it when it is empty, that is, after setup has rewritten it.
constexpr const char* kMarker = ".nolt-migration-done=";

struct StartCase {
  const char* name;
  std::optional<Tree> data;  // nullopt: the data folder does not exist yet
  // nullopt means the former folder does not exist, as opposed to an empty Tree, which creates an
  // empty folder.
  std::optional<Tree> former;
  Tree data_after;
};

class SetupAppTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(SetupAppTest, PreparesTheDataFolder) {
  const StartCase& c = GetParam();
  StartUp start;
  if (c.data) make_tree(start.data_dir, *c.data);
  if (c.former) make_tree(start.former_dir, *c.former);
  // A snapshot taken before setup, to prove afterwards that the former folder was only read.
  const Tree former_before = list_tree(start.former_dir);

  auto [result, errors] = start.run();

  ASSERT_TRUE(result.has_value()) << result.error();
  EXPECT_EQ(list_tree(start.data_dir), c.data_after);
  EXPECT_EQ(list_tree(start.former_dir), former_before) << "the former folder is only read";
  // Every listed case must finish without printing anything to standard error.
  EXPECT_EQ(errors, std::vector<std::string>{});
  AppState& state = start.app.state();
  EXPECT_EQ(state.data_dir, start.data_dir);
  EXPECT_FALSE(state.restoring.load());
  // After setup the registered state holds no open database, key, tokens or restore flag, and the
  // Drive status is idle with no failures, retries or account.
  EXPECT_FALSE(static_cast<bool>(**state.db.lock()));
  EXPECT_FALSE(state.key.lock().value()->has_value());
  EXPECT_FALSE(state.access_token.lock().value()->has_value());
  EXPECT_FALSE(state.pending_refresh_token.lock().value()->has_value());
  auto drive = state.drive.lock();
  EXPECT_FALSE((*drive)->busy);
  EXPECT_EQ((*drive)->failures, 0u);
  EXPECT_EQ((*drive)->next_attempt, 0);
  EXPECT_FALSE((*drive)->last_ok || (*drive)->last_error || (*drive)->account);
}

// The cases cover these rules. A former ledger pair is copied only when the data folder lacks a
// whole ledger and has no marker, and tmp folders are left out. Former names are renamed only
// where the new name is free. The marker is rewritten empty only when a ledger ends up present.
// Staging folders, ".part" leftovers, the unfinished move journal and tmp are removed. A recorded
// ledger move is completed before any other look at the folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupAppTest,
    ::testing::Values(
        StartCase{"first_start_without_former_folder", std::nullopt, std::nullopt, {}},
        StartCase{"former_ledger_copied_without_tmp_then_renamed",
                  {},
                  Tree{"nolt.db", "nolt.json", "docs/", "docs/ab12", "docs/tmp/", "docs/tmp/plain.pdf", "tmp/",
                       "tmp/x/open.pdf", "backups/", "backups/old.zip"},
                  {kMarker, "backups/", "backups/old.zip=backups/old.zip",
                   "corvane.db=nolt.db", "corvane.json=nolt.json", "docs/", "docs/ab12=docs/ab12"}},
        StartCase{"former_folder_with_only_nolt_db", {}, Tree{"nolt.db", "docs/", "docs/ab12"}, {}},
        StartCase{"data_folder_ledger_kept_and_marker_written",
                  Tree{"corvane.db", "corvane.json"},
                  Tree{"nolt.db", "nolt.json"},
                  {kMarker, "corvane.db=corvane.db", "corvane.json=corvane.json"}},
        StartCase{"marker_rewritten_empty_on_every_start",
                  Tree{"corvane.db", "corvane.json", ".nolt-migration-done"},
                  std::nullopt,
                  {kMarker, "corvane.db=corvane.db", "corvane.json=corvane.json"}},
        StartCase{"both_ledger_names_present_no_rename",
                  Tree{"nolt.db", "corvane.db", "nolt.json"},
                  std::nullopt,
                  {kMarker, "corvane.db=corvane.db", "corvane.json=nolt.json", "nolt.db=nolt.db"}},
        StartCase{"former_names_in_data_folder_renamed",
                  Tree{"nolt.db", "nolt.json"},
                  std::nullopt,
                  {kMarker, "corvane.db=nolt.db", "corvane.json=nolt.json"}},
        StartCase{"marker_without_ledger_blocks_the_copy",
                  Tree{".nolt-migration-done"},
                  Tree{"nolt.db", "nolt.json"},
                  {".nolt-migration-done=.nolt-migration-done"}},
        StartCase{"half_ledger_in_data_folder_gets_the_former_copy",
                  Tree{"corvane.db"},
                  Tree{"nolt.db", "nolt.json"},
                  {kMarker, "corvane.db=corvane.db", "corvane.json=nolt.json", "nolt.db=nolt.db"}},
        StartCase{"unfinished_restores_and_partial_archives_removed",
                  Tree{"corvane.db", "corvane.json", ".ledger-moves.part", "backups/staging-0f1e/",
                       "backups/staging-0f1e/corvane.db", "backups/staging-0f1e/docs/", "backups/staging/",
                       "backups/staging/drive.zip.part", "backups/staging/drive.zip.part.x7Kq2Z",
                       "backups/staging/restore-1.zip", "backups/pre-reset-1/",
                       "backups/pre-reset-1/corvane-backup-before-reset.zip.part", "backups/pre-reset-1/corvane.db",
                       "backups/notes.part.txt"},
                  std::nullopt,
                  {kMarker, "backups/", "backups/notes.part.txt=backups/notes.part.txt", "backups/pre-reset-1/",
                   "backups/pre-reset-1/corvane.db=backups/pre-reset-1/corvane.db", "backups/staging/",
                   "backups/staging/restore-1.zip=backups/staging/restore-1.zip", "corvane.db=corvane.db",
                   "corvane.json=corvane.json"}},
        // A start-over killed after its first rename: finished, so the vault
        // file joins its database instead of waiting to be written over.
        StartCase{"recorded_move_finished_before_anything_looks",
                  Tree{R"(.ledger-moves=[["corvane.db","backups/locked-ledger-1/corvane.db"],)"
                       R"(["corvane.json","backups/locked-ledger-1/corvane.json"]])",
                       ".nolt-migration-done", "backups/locked-ledger-1/corvane.db=old db", "corvane.json=old vault"},
                  Tree{"nolt.db", "nolt.json"},
                  {".nolt-migration-done=.nolt-migration-done", "backups/", "backups/locked-ledger-1/", "backups/locked-ledger-1/corvane.db=old db",
                   "backups/locked-ledger-1/corvane.json=old vault"}},
        StartCase{"leftover_plaintext_copies_removed",
                  Tree{"corvane.db", "corvane.json", "tmp/", "tmp/5f0c/statement.pdf"},
                  std::nullopt,
                  {kMarker, "corvane.db=corvane.db", "corvane.json=corvane.json"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetupAppFailures, UncreatableDataFolderEndsStartUp) {
  StartUp start;
  // A regular file named "blocker" stands where a folder must be, so the data folder beneath it
  // cannot be created.
  make_tree(start.parent.path(), {"blocker"});
  start.data_dir = start.parent.path() / "blocker" / build::kAppId;
  auto [result, errors] = start.run();
  ASSERT_FALSE(result.has_value());
  EXPECT_NE(result.error().find("blocker"), std::string::npos) << result.error();
  // Start-up ends before any state is registered, so asking the App for it throws.
  EXPECT_THROW(start.app.state(), std::logic_error) << "no state is registered";
}

TEST(SetupAppFailures, FailedCopyIsReportedAndStartUpGoesOn) {
  StartUp start;
  make_tree(start.former_dir, {"nolt.db", "nolt.json", "docs/"});
  make_tree(start.parent.path(), {"elsewhere/"});
  // A folder link inside the former docs makes copy_dir_recursive fail, as
  // CopyDir.LinkToFolderEndsTheCopy shows.
  fs::create_directory_symlink(start.parent.path() / "elsewhere", start.former_dir / "docs" / "linked");

  auto [result, errors] = start.run();

  ASSERT_TRUE(result.has_value()) << result.error();
  ASSERT_EQ(errors.size(), 1u);
  // The copy failure is printed with this prefix and names the link, yet setup still succeeds and
  // registers the data folder.
  EXPECT_TRUE(errors[0].starts_with("Couldn't copy your Nolt data: ")) << errors[0];
  EXPECT_NE(errors[0].find("linked"), std::string::npos) << errors[0];
  EXPECT_EQ(start.app.state().data_dir, start.data_dir);
}

// The only rename error a root-run test can force without a mount: a data
// folder path so long that "corvane.db" inside it exceeds PATH_MAX while
// "nolt.db" does not. Both moves would fail; one line proves the second was
// not tried.
TEST(SetupAppFailures, FailedRenameEndsTheRenameStep) {
  StartUp start;
  fs::path deep = start.parent.path();
  // "/corvane.db" is 11 characters, so target is PATH_MAX - 11. With PATH_MAX 4096, the folder
  // path comes to 4085 characters, and adding "/corvane.db" reaches exactly 4096.
  const std::size_t target = PATH_MAX - 1 - std::string("/corvane.db").size() + 1;
  while (deep.string().size() + 1 + 200 < target) deep /= std::string(200, 'd');
  // The last component fills the remaining length, so the folder path is exactly target characters
  // long.
  deep /= std::string(target - deep.string().size() - 1, 'e');
  ASSERT_GE((deep / kLedgerFileName).string().size(), static_cast<std::size_t>(PATH_MAX));
  // "nolt.json" is one character shorter than "corvane.db", so this path stays just under
  // PATH_MAX.
  ASSERT_LT((deep / kFormerVaultFileName).string().size(), static_cast<std::size_t>(PATH_MAX));
  make_tree(deep, {"nolt.db", "nolt.json"});
  start.data_dir = deep;

  auto [result, errors] = start.run();

  ASSERT_TRUE(result.has_value()) << result.error();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("nolt.db"), std::string::npos) << errors[0];
  // Both former files are still in place: the failed first rename left nolt.db, and the rename
  // step stopped before nolt.json.
  EXPECT_TRUE(fs::exists(deep / kFormerLedgerFileName));
  EXPECT_TRUE(fs::exists(deep / kFormerVaultFileName));
}

TEST(SetupAppState, NewDataFolderIsOnlyItsOwners) {
  StartUp start;
  ASSERT_TRUE(start.run().first.has_value());
  // A newly created data folder must carry mode 0700, with no group or other bits.
  EXPECT_EQ(fs::status(start.data_dir).permissions() & fs::perms::all, fs::perms::owner_all);
}

// Every entry under `root` whose mode is not its owner's alone (0600 for
// files, 0700 for folders), as "path=mode".
std::vector<std::string> entries_not_private(const fs::path& root) {
  std::vector<std::string> open_to_others;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // symlink_status reads a link's own mode rather than its target's. Modes are printed as
    // decimal numbers, so 0644 shows as "420".
    const fs::perms mode = entry.symlink_status().permissions() & fs::perms::all;
    const fs::perms private_mode = entry.is_directory() ? fs::perms::owner_all
                                                        : (fs::perms::owner_read | fs::perms::owner_write);
    if (mode != private_mode) {
      open_to_others.push_back(fs::relative(entry.path(), root).string() + "=" +
                               std::to_string(static_cast<unsigned>(mode)));
    }
  }
  return open_to_others;
}

void make_readable_by_all(const fs::path& root) {
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // 0755 and 0644 give group and others read access, which the copies must not inherit.
    fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0755) : fs::perms(0644));
  }
}

TEST(SetupAppState, FormerFilesArePrivateOnceCopied) {
  StartUp start;
  // "docs/ab12" and "backups/old.zip" make sure nested folders and files are checked too, not just
  // the ledger pair.
  make_tree(start.former_dir, {"nolt.db", "nolt.json", "docs/ab12", "docs/cd34", "backups/old.zip"});
  make_readable_by_all(start.former_dir);
  ASSERT_TRUE(start.run().first.has_value());
  ASSERT_TRUE(fs::exists(start.data_dir / kLedgerFileName));
  EXPECT_EQ(entries_not_private(start.data_dir), std::vector<std::string>{});
}

// Private from the first byte: whatever the file-creation mask, and over a
// file that was readable by others before.
TEST(CopyDir, CopiesArePrivateUnderAnOpenMask) {
  TempDir dir;
  make_tree(dir.path() / "from", {"nolt.db", "docs/ab12"});
  make_tree(dir.path() / "to", {"nolt.db=old"});
  make_readable_by_all(dir.path());
  // Under umask 022, a file created the ordinary way would come out 0644, so the copy itself must
  // set owner-only modes. The old mask is restored right after.
  const mode_t mask = ::umask(022);
  auto copied = copy_dir_recursive(dir.path() / "from", dir.path() / "to");
  ::umask(mask);
  ASSERT_TRUE(copied.has_value()) << copied.error();
  // The "to" folder was made by make_tree, not by the copy, so its mode is reset to keep it out of
  // the check.
  fs::permissions(dir.path() / "to", fs::perms::owner_all);  // made by the test, not the copy
  EXPECT_EQ(entries_not_private(dir.path() / "to"), std::vector<std::string>{});
  // The older world-readable "nolt.db" was replaced by the source's content as well as made
  // private.
  EXPECT_EQ(content_of(dir.path() / "to" / "nolt.db"), "nolt.db");
}

TEST(SetupAppState, SecondSetupKeepsTheRegisteredState) {
  StartUp start;
  ASSERT_TRUE(start.run().first.has_value());
  AppState* first = &start.app.state();
  // A second run with a different path must not replace the state registered by the first.
  start.data_dir = start.parent.path() / "other";
  ASSERT_TRUE(start.run().first.has_value());
  EXPECT_EQ(&start.app.state(), first);
  EXPECT_EQ(start.app.state().data_dir, start.parent.path() / build::kAppId);
}

TEST(SetupAppState, DataFolderPathIsNormalised) {
  StartUp start;
  make_tree(start.former_dir, {"nolt.db", "nolt.json"});
  // The "." component and the trailing separator must be normalised away. Otherwise parent_path
  // would return the data folder itself, and the former sibling would not be found.
  start.data_dir = start.parent.path() / "." / build::kAppId / "";
  ASSERT_TRUE(start.run().first.has_value());
  EXPECT_EQ(start.app.state().data_dir, start.parent.path() / build::kAppId);
  EXPECT_TRUE(fs::exists(start.parent.path() / build::kAppId / kLedgerFileName)) << "the sibling was found";
}

struct CopyCase {
  const char* name;
  Tree source;
  Tree destination_before;
  Tree destination_after;
};

class CopyDirTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyDirTest, CopiesTheTree) {
  TempDir dir;
  make_tree(dir.path() / "from", GetParam().source);
  make_tree(dir.path() / "to", GetParam().destination_before);
  auto copied = copy_dir_recursive(dir.path() / "from", dir.path() / "to");
  ASSERT_TRUE(copied.has_value()) << copied.error();
  EXPECT_EQ(list_tree(dir.path() / "to"), GetParam().destination_after);
}

// "tmp" is skipped as a file or a folder at any depth, so "b/" stays empty while "a/tmpx" is
// copied. Existing files are overwritten and unrelated ones kept.
INSTANTIATE_TEST_SUITE_P(
    Trees, CopyDirTest,
    ::testing::Values(CopyCase{"empty", {}, {}, {}},
                      CopyCase{"nested_folders",
                               {"a/b/c/f", "a/g", "e/"},
                               {},
                               {"a/", "a/b/", "a/b/c/", "a/b/c/f=a/b/c/f", "a/g=a/g", "e/"}},
                      CopyCase{"tmp_skipped_at_every_depth",
                               {"tmp/x", "a/tmp/y", "a/tmpx", "b/tmp"},
                               {},
                               {"a/", "a/tmpx=a/tmpx", "b/"}},
                      CopyCase{"existing_file_replaced_others_kept", {"f"}, {"f=old", "keep"}, {"f=f", "keep=keep"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CopyDir, LinkToFileBringsItsContent) {
  TempDir dir;
  make_tree(dir.path(), {"from/", "target"});
  fs::create_symlink(dir.path() / "target", dir.path() / "from" / "link");
  ASSERT_TRUE(copy_dir_recursive(dir.path() / "from", dir.path() / "to").has_value());
  // A link to a file is copied as a regular file holding the target's content, not as a link.
  EXPECT_FALSE(fs::is_symlink(dir.path() / "to" / "link"));
  EXPECT_EQ(content_of(dir.path() / "to" / "link"), "target");
}

TEST(CopyDir, LinkToFolderEndsTheCopy) {
  TempDir dir;
  make_tree(dir.path(), {"from/", "folder/inside"});
  fs::create_directory_symlink(dir.path() / "folder", dir.path() / "from" / "link");
  auto copied = copy_dir_recursive(dir.path() / "from", dir.path() / "to");
  ASSERT_FALSE(copied.has_value());
  EXPECT_NE(copied.error().find("link"), std::string::npos) << copied.error();
  // The failing copy names the link in its error and copies nothing through it.
  EXPECT_FALSE(fs::exists(dir.path() / "to" / "link" / "inside"));
}

TEST(CopyDir, MissingSourceIsAnError) {
  TempDir dir;
  EXPECT_FALSE(copy_dir_recursive(dir.path() / "absent", dir.path() / "to").has_value());
}

struct LedgerCase {
  const char* name;
  Tree files;
  bool holds_ledger;
};

class HasAnyLedgerTest : public ::testing::TestWithParam<LedgerCase> {};

TEST_P(HasAnyLedgerTest, NeedsAWholePair) {
  TempDir dir;
  make_tree(dir.path(), GetParam().files);
  EXPECT_EQ(has_any_ledger(dir.path()), GetParam().holds_ledger);
}

// A ledger counts only as a whole pair of one edition. "corvane.db" with "nolt.json" is no ledger,
// while a half new pair still lets a whole former pair count. Folders with the right names count
// too.
INSTANTIATE_TEST_SUITE_P(Folders, HasAnyLedgerTest,
                         ::testing::Values(LedgerCase{"empty", {}, false},
                                           LedgerCase{"corvane_pair", {"corvane.db", "corvane.json"}, true},
                                           LedgerCase{"nolt_pair", {"nolt.db", "nolt.json"}, true},
                                           LedgerCase{"only_corvane_db", {"corvane.db"}, false},
                                           LedgerCase{"only_vault_files", {"corvane.json", "nolt.json"}, false},
                                           LedgerCase{"mixed_halves", {"corvane.db", "nolt.json"}, false},
                                           LedgerCase{"half_corvane_falls_through",
                                                      {"corvane.db", "nolt.db", "nolt.json"}, true},
                                           LedgerCase{"folders_count_as_present",
                                                      {"corvane.db/", "corvane.json/"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HasAnyLedger, LinksAreFollowed) {
  TempDir dir;
  make_tree(dir.path(), {"corvane.db", "real.json"});
  fs::create_symlink(dir.path() / "real.json", dir.path() / "corvane.json");
  EXPECT_TRUE(has_any_ledger(dir.path()));
  fs::remove(dir.path() / "real.json");
  // Links are followed, so a link to a real file counts, but once its target is gone the dangling
  // link does not.
  EXPECT_FALSE(has_any_ledger(dir.path())) << "a dangling link is not a file";
}

struct DataDirCase {
  const char* name;
  const char* xdg_data_home;
  const char* home;
  std::optional<std::string> expected;  // nullopt: an error
};

class AppDataDirTest : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(AppDataDirTest, FollowsTheXdgRules) {
  auto dir = app_data_dir(GetParam().xdg_data_home, GetParam().home);
  if (!GetParam().expected) {
    EXPECT_FALSE(dir.has_value()) << *dir;
    return;
  }
  ASSERT_TRUE(dir.has_value()) << dir.error();
  EXPECT_EQ(dir->string(), *GetParam().expected + "/" + build::kAppId);
}

// XDG_DATA_HOME is used only when it is non-empty and absolute. Otherwise the path falls back to
// HOME plus ".local/share", and HOME must then be set and absolute. HOME is not needed when
// XDG_DATA_HOME is usable.
INSTANTIATE_TEST_SUITE_P(
    Environments, AppDataDirTest,
    ::testing::Values(DataDirCase{"xdg_set", "/data/xdg", "/home/u", "/data/xdg"},
                      DataDirCase{"xdg_unset", nullptr, "/home/u", "/home/u/.local/share"},
                      DataDirCase{"xdg_empty", "", "/home/u", "/home/u/.local/share"},
                      DataDirCase{"xdg_relative_ignored", "rel/dir", "/home/u", "/home/u/.local/share"},
                      DataDirCase{"no_home", nullptr, nullptr, std::nullopt},
                      DataDirCase{"relative_home", nullptr, "home/u", std::nullopt},
                      DataDirCase{"xdg_without_home", "/data/xdg", nullptr, "/data/xdg"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormerDataDir, IsTheSibling) {
  // The former folder is found by swapping the last component for kFormerAppId under the same
  // parent.
  EXPECT_EQ(former_data_dir(fs::path("/home/u/.local/share") / build::kAppId),
            fs::path("/home/u/.local/share") / build::kFormerAppId);
}

}  // namespace
}  // namespace corvane
