#include "backup/ledger_moves.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "documents/document_store.h"
#include "runtime/data_folder.h"
#include "runtime/setup_app.h"
#include "support/dispatch.h"
#include "support/fake_platform.h"
#include "support/file_text.h"
#include "support/ledger_fixture.h"
#include "support/stepped_sleeper.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::call_command;
using testing::LedgerFixture;

// Thrown by the move hook: nothing after the chosen rename runs, as when the
// process is killed there. The next TestApp over the folder is the restart.
struct Killed {};

class MoveHook {
 public:
  explicit MoveHook(std::size_t kill_after) {
    set_ledger_move_hook_for_tests([kill_after](std::size_t made) {
      if (made == kill_after) throw Killed{};
    });
  }
  MoveHook(const MoveHook&) = delete;
  MoveHook& operator=(const MoveHook&) = delete;
  ~MoveHook() { set_ledger_move_hook_for_tests({}); }
};

// The next start of the app over `data_dir`, through the real setup_app.
struct Restart {
  explicit Restart(const fs::path& data_dir) {
    auto started = setup_app(app, data_dir);
    if (!started) throw std::runtime_error(started.error());
  }
  testing::FakeClock clock;
  // Holds the automatic backup's first sleep for good (see SteppedSleeper).
  testing::SteppedSleeper& sleeper = testing::SteppedSleeper::make();
  testing::RecordingOpener opener;
  App app{Platform{Endpoints{}, clock, sleeper, opener}};
};

// A ledger with a marker row and two documents, and what proves it whole.
struct MarkedLedger {
  explicit MarkedLedger(const std::string& marker) : marker(marker) {
    ledger.execute("INSERT INTO settings (key, value) VALUES ('crash_marker', ?)", {marker});
    for (const std::string& bytes : {marker + " passport scan", std::string("\0\1 binary \xff", 11)}) {
      fs::path source = outside.path() / "source.bin";
      testing::write_file_text(source, bytes);
      auto stored = call_command(ledger.app(), "doc_store", {{"path", source.string()}});
      if (!stored) throw std::runtime_error(stored.error());
      const std::string blob_id = (*stored)["blob_id"].get<std::string>();
      // Its row, as the page writes it: a blob without one is removed when
      // the ledger next opens.
      ledger.execute("INSERT INTO documents(category, title, file_name, blob_id) VALUES('identity', 'Scan', 'scan.bin', ?)",
                     {blob_id});
      documents[blob_id] = bytes;
    }
  }

  LedgerFixture ledger{LedgerFixture::Kdf::kCheap};
  testing::TempDir outside;
  std::string marker;
  std::map<std::string, std::string> documents;
};

// Opens the ledger in `folder` with the password and checks its marker row
// and every document's bytes.
void expect_whole_ledger(const fs::path& folder, const MarkedLedger& expected) {
  SCOPED_TRACE(folder.string());
  testing::TestApp view(folder);
  auto unlocked = call_command(view.app, "vault_unlock", {{"password", LedgerFixture::kPassword}});
  ASSERT_TRUE(unlocked.has_value()) << unlocked.error();
  auto rows = call_command(view.app, "db_query",
                           {{"sql", "SELECT value FROM settings WHERE key = 'crash_marker'"},
                            {"params", nlohmann::json::array()}});
  ASSERT_TRUE(rows.has_value()) << rows.error();
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ((*rows)[0]["value"], expected.marker);
  for (const auto& [blob_id, bytes] : expected.documents) {
    auto plaintext = read_blob(view.app.state(), blob_id);
    ASSERT_TRUE(plaintext.has_value()) << blob_id << ": " << plaintext.error();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(plaintext->data()), plaintext->size()), bytes);
  }
}

// The one folder under backups whose name starts with `label`.
std::optional<fs::path> set_aside_folder(const fs::path& data_dir, const std::string& label) {
  std::optional<fs::path> found;
  for (const auto& entry : fs::directory_iterator(data_dir / kBackupsFolderName)) {
    if (!entry.path().filename().string().starts_with(label)) continue;
    if (found) return std::nullopt;
    found = entry.path();
  }
  return found;
}

enum class Operation { kStartOver, kReset, kRestore };

struct CrashCase {
  Operation operation;
  std::size_t kill_after;  // renames made before the kill; 0 = just after the record
};

std::string operation_name(Operation operation) {
  switch (operation) {
    case Operation::kStartOver: return "StartOver";
    case Operation::kReset: return "Reset";
    case Operation::kRestore: return "Restore";
  }
  return "";
}

class KilledMoveTest : public ::testing::TestWithParam<CrashCase> {};

// Whatever rename the process dies after, the next start finds the move
// finished: the replaced ledger whole in its set-aside folder and, for a
// restore, the archive's ledger whole in the data folder.
TEST_P(KilledMoveTest, StartUpFinishesTheMoveAndBothLedgersAreWhole) {
  const CrashCase& crash = GetParam();
  MarkedLedger old_ledger("old");
  const fs::path data_dir = old_ledger.ledger.data_dir();
  std::optional<MarkedLedger> incoming;
  fs::path archive;
  if (crash.operation == Operation::kRestore) {
    incoming.emplace("incoming");
    archive = incoming->outside.path() / "backup.zip";
    auto made = call_command(incoming->ledger.app(), "backup_local", {{"dest", archive.string()}});
    ASSERT_TRUE(made.has_value()) << made.error();
  }

  {
    MoveHook hook(crash.kill_after);
    App& app = old_ledger.ledger.app();
    testing::Reply answer = crash.operation == Operation::kStartOver ? call_command(app, "vault_start_over")
                    : crash.operation == Operation::kReset
                        ? call_command(app, "vault_reset", {{"password", LedgerFixture::kPassword}})
                        : call_command(app, "restore_local", {{"src", archive.string()}});
    ASSERT_FALSE(answer.has_value()) << "the hook stopped the step";
    EXPECT_TRUE(fs::exists(data_dir / ".ledger-moves")) << "the record outlives the kill";
  }

  Restart restarted(data_dir);
  EXPECT_FALSE(fs::exists(data_dir / ".ledger-moves"));
  const std::string label = crash.operation == Operation::kStartOver ? "locked-ledger-"
                            : crash.operation == Operation::kReset   ? "pre-reset-"
                                                                     : "pre-restore-";
  auto aside = set_aside_folder(data_dir, label);
  ASSERT_TRUE(aside.has_value()) << "one " << label << " folder";
  expect_whole_ledger(*aside, old_ledger);
  if (incoming) {
    expect_whole_ledger(data_dir, *incoming);
    for (const auto& entry : fs::directory_iterator(data_dir / kBackupsFolderName)) {
      EXPECT_FALSE(entry.path().filename().string().starts_with("staging-")) << entry.path();
    }
  } else {
    EXPECT_FALSE(ledger_trace_present(data_dir));
    EXPECT_TRUE(fs::exists(data_dir / kMigrationMarkerName));
  }
}

std::vector<CrashCase> crash_cases() {
  std::vector<CrashCase> cases;
  // The set-aside renames corvane.db, corvane.json and docs; a restore then
  // renames the three unpacked items in.
  for (std::size_t kill_after = 0; kill_after <= 3; ++kill_after) {
    cases.push_back({Operation::kStartOver, kill_after});
    cases.push_back({Operation::kReset, kill_after});
  }
  for (std::size_t kill_after = 0; kill_after <= 6; ++kill_after) cases.push_back({Operation::kRestore, kill_after});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryRename, KilledMoveTest, ::testing::ValuesIn(crash_cases()),
                         [](const ::testing::TestParamInfo<CrashCase>& info) {
                           return operation_name(info.param.operation) + "KilledAfter" +
                                  std::to_string(info.param.kill_after) + "Renames";
                         });

// A rename that fails part way (not a kill) puts back what had moved: the
// ledger stays whole where it was.
TEST(MakeMovesAsOne, AFailedRenamePutsBackWhatMoved) {
  testing::TempDir dir;
  for (const char* name : {"a", "b"}) testing::write_file_text(dir.path() / name, name);
  fs::create_directories(dir.path() / "aside");
  const LedgerMove moves[] = {
      {dir.path() / "a", dir.path() / "aside" / "a"},
      {dir.path() / "b", dir.path() / "aside" / "b"},
      {dir.path() / "missing", dir.path() / "aside" / "missing"},
  };
  auto made = make_moves_as_one(dir.path(), moves);
  ASSERT_FALSE(made.has_value());
  EXPECT_EQ(made.error(), "No such file or directory");
  EXPECT_EQ(testing::read_file_text(dir.path() / "a"), "a");
  EXPECT_EQ(testing::read_file_text(dir.path() / "b"), "b");
  EXPECT_TRUE(fs::is_empty(dir.path() / "aside"));
  EXPECT_FALSE(fs::exists(dir.path() / ".ledger-moves"));
}

TEST(MakeMovesAsOne, ATakenTargetRefusesBeforeAnythingMoves) {
  testing::TempDir dir;
  for (const char* name : {"a", "b"}) testing::write_file_text(dir.path() / name, name);
  fs::create_directories(dir.path() / "aside");
  testing::write_file_text(dir.path() / "aside" / "b", "earlier");
  const LedgerMove moves[] = {
      {dir.path() / "a", dir.path() / "aside" / "a"},
      {dir.path() / "b", dir.path() / "aside" / "b"},
  };
  auto made = make_moves_as_one(dir.path(), moves);
  ASSERT_FALSE(made.has_value());
  EXPECT_EQ(made.error(), "File exists");
  EXPECT_EQ(testing::read_file_text(dir.path() / "a"), "a");
  EXPECT_EQ(testing::read_file_text(dir.path() / "aside" / "b"), "earlier");
  EXPECT_FALSE(fs::exists(dir.path() / ".ledger-moves"));
}

// A record can only name paths inside the data folder: one that names
// anything else is not followed, and is kept for someone to look at.
TEST(FinishRecordedMoves, ARecordNamingAPathOutsideIsNotFollowed) {
  testing::TempDir outside;
  testing::TempDir dir;
  testing::write_file_text(outside.path() / "precious", "keep");
  testing::write_file_text(dir.path() / ".ledger-moves",
                           R"([["../)" + outside.path().filename().string() + R"(/precious","stolen"]])");
  EXPECT_FALSE(finish_recorded_moves(dir.path()));
  EXPECT_EQ(testing::read_file_text(outside.path() / "precious"), "keep");
  EXPECT_FALSE(fs::exists(dir.path() / "stolen"));
}

}  // namespace
}  // namespace corvane
