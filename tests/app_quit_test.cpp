// Quitting while background work runs: the tasks are stopped and awaited, and
// the process ends cleanly with nothing half-written in the data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "backup/backup_archive.h"
#include "runtime/app.h"
#include "runtime/data_folder.h"
#include "state/background_tasks.h"
#include "support/dispatch.h"
#include "support/fake_google.h"
#include "support/fake_platform.h"
#include "support/file_text.h"
#include "support/ledger_fixture.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::call_command;

// The child creates the ledger with it, and the parent later unlocks the same data folder with it.
constexpr const char* kPassword = "correct horse battery";

// With a 0 ms wait, stop reports false while any hold lives, yet already sets the cancel flag of
// holds that gave one and refuses new holds; true comes only once both are released.
TEST(BackgroundTasks, StopCancelsWhatIsHeldWaitsForItAndRefusesNewHolds) {
  BackgroundTasks tasks;
  std::atomic<bool> cancel{false};
  std::optional<BackgroundTasks::Hold> held = tasks.hold(&cancel);
  ASSERT_TRUE(held.has_value());
  auto plain = tasks.hold(nullptr);
  ASSERT_TRUE(plain.has_value());

  EXPECT_FALSE(tasks.stop(std::chrono::milliseconds(0))) << "two holds are still there";
  EXPECT_TRUE(cancel.load());
  EXPECT_FALSE(tasks.hold(nullptr).has_value()) << "nothing starts once quitting has begun";

  held.reset();
  EXPECT_FALSE(tasks.stop(std::chrono::milliseconds(0)));
  plain.reset();
  EXPECT_TRUE(tasks.stop(std::chrono::milliseconds(0)));
}

// In the child: a ledger connected to the fake Google, a Drive backup whose
// upload hangs in its first chunk, and then the app's own end.
[[noreturn]] void quit_during_drive_backup(const fs::path& data_dir) {
  // Far beyond the wait for the tasks: a child still alive then is killed by
  // the alarm, and the test fails.
  alarm(static_cast<unsigned>(kQuitWait.count()) * 6);
  testing::TestApp test(data_dir);
  testing::FakeGoogle google;
  google.point(test.app.platform().endpoints);
  // Codes 3 and 4 mark setup failures, which the parent sees as a wrong exit code rather than the
  // quit's 0.
  if (!call_command(test.app, "vault_create", {{"password", kPassword}})) std::_Exit(3);
  // The same token text is known to the fake Google and stored in settings, so the stored token is
  // one the fake accepts.
  google.add_refresh_token("1//stored");
  if (!call_command(test.app, "db_execute",
                    {{"sql", "INSERT INTO settings(key, value) VALUES('gdrive_refresh_token', '1//stored')"},
                     {"params", json::array()}})) {
    std::_Exit(4);
  }
  google.hold_chunks();
  // Detached: with chunks held the upload never finishes on its own, and quitting must end it.
  std::thread([&test] { (void)call_command(test.app, "drive_backup"); }).detach();
  // Waiting for the first chunk makes the quit happen mid-upload.
  google.wait_for_chunks(1);
  // quit_app's result becomes the exit code, which the parent expects to be 0.
  std::exit(quit_app(test.app, 0));
}

std::vector<fs::path> files_under(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ignored;
  // The error_code overloads make a missing or unreadable folder give fewer paths instead of
  // throwing.
  for (fs::recursive_directory_iterator entry(folder, ignored), end; entry != end; entry.increment(ignored)) {
    // Paths are relative, so a caller can test the first component, such as the backups folder.
    if (entry->is_regular_file()) found.push_back(fs::relative(entry->path(), folder));
  }
  return found;
}

TEST(AppQuit, DuringADriveBackupEndsCleanlyAndLeavesNoStagingFile) {
  testing::TempDir data;
  EXPECT_EXIT(quit_during_drive_backup(data.path()), ::testing::ExitedWithCode(0), "");

  // Checked over every file left in the data folder after the child ends.
  for (const fs::path& file : files_under(data.path())) {
    EXPECT_NE(file.extension(), ".part") << file;
    EXPECT_NE(*file.begin(), kBackupsFolderName) << "the cancelled run deletes its staging file: " << file;
  }
  testing::TestApp reopened(data.path());
  ASSERT_TRUE(call_command(reopened.app, "vault_unlock", {{"password", kPassword}}));
  auto state = call_command(reopened.app, "db_query",
                            {{"sql", "SELECT seq > backed_up_seq AS pending FROM backup_state"}, {"params", json::array()}});
  ASSERT_TRUE(state) << state.error();
  // pending is 1 when seq is above backed_up_seq, so the cut-off upload recorded nothing.
  EXPECT_EQ((*state)[0]["pending"], 1) << "nothing was recorded as backed up";
  auto integrity = call_command(reopened.app, "db_query", {{"sql", "PRAGMA integrity_check"}, {"params", json::array()}});
  ASSERT_TRUE(integrity) << integrity.error();
  EXPECT_EQ((*integrity)[0]["integrity_check"], "ok");
}

// A blob that takes the archive some seconds to compress, and no disk.
void add_large_sparse_blob(const fs::path& data_dir) {
  fs::create_directories(data_dir / kDocsFolderName);
  // The name has the blob pattern so the archive takes it; resize_file to 3 GiB makes it sparse,
  // slow to compress yet taking no disk.
  const fs::path blob = data_dir / kDocsFolderName / "0f8e2c1a-9b7d-4c3e-8a6f-1234567890ab.bin";
  std::ofstream(blob).close();
  fs::resize_file(blob, std::uintmax_t{3} << 30);
}

TEST(AppQuit, DuringABackupToAFileAsksFirstThenStopsItAndLeavesNoPartFile) {
  testing::LedgerFixture ledger(testing::LedgerFixture::Kdf::kCheap);
  testing::TempDir chosen;
  add_large_sparse_blob(ledger.data_dir());
  // With no backup running, quitting needs no question.
  EXPECT_EQ(ledger.app().quit_question(), std::nullopt) << "nothing to lose yet";

  const fs::path dest = chosen.path() / "backup3.zip";
  testing::Reply answer;
  std::thread backup([&] { answer = call_command(ledger.app(), "backup_local", {{"dest", dest.string()}}); });
  while (file_backups_saving() == 0) std::this_thread::yield();
  EXPECT_EQ(ledger.app().quit_question(), std::optional<std::string>(kQuitDuringBackup));

  // quit returns true when the cancelled backup stops within the wait; the thread's answer is then
  // the cancellation text.
  EXPECT_TRUE(ledger.app().quit()) << "the backup stops within the wait";
  backup.join();
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error(), kCancelledBackup);
  EXPECT_TRUE(fs::is_empty(chosen.path())) << "neither the archive nor a part file is left";
  EXPECT_EQ(ledger.app().quit_question(), std::nullopt);
  // Quitting has begun, so a new backup is refused and still writes nothing.
  EXPECT_FALSE(call_command(ledger.app(), "backup_local", {{"dest", dest.string()}}).has_value())
      << "no backup starts once quitting has begun";
  EXPECT_TRUE(fs::is_empty(chosen.path()));
}

TEST(AppQuit, RemovesTheDecryptedCopiesOfOpenedDocuments) {
  testing::LedgerFixture ledger(testing::LedgerFixture::Kdf::kCheap);
  testing::TempDir outside;
  testing::write_file_text(outside.path() / "deed.pdf", "deed");
  auto stored = call_command(ledger.app(), "doc_store", {{"path", (outside.path() / "deed.pdf").string()}});
  ASSERT_TRUE(stored) << stored.error();
  // Opening a stored document puts one decrypted copy in the tmp folder, which quitting must
  // remove.
  ASSERT_TRUE(call_command(ledger.app(), "doc_open", {{"blobId", (*stored)["blob_id"]}, {"fileName", "deed.pdf"}}));
  ASSERT_EQ(files_under(ledger.data_dir() / kTmpFolderName).size(), 1u);

  EXPECT_TRUE(ledger.app().quit());
  EXPECT_FALSE(fs::exists(ledger.data_dir() / kTmpFolderName));
}

}  // namespace
}  // namespace corvane
