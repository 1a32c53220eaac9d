/*
 * Runs the document commands doc_store, doc_open, doc_export and doc_delete through the app's
 * command dispatch against a ledger fixture, with source and destination files in a separate
 * temporary folder. Stored documents land as docs/<blob_id>.bin under the data folder, sealed so
 * the plaintext is not visible in them. doc_open writes a decrypted copy under tmp and hands its
 * path to the fixture's recording opener, and vault_lock removes that folder. The tests cover the
 * round trip, blob id checks on every command, the size limit, the locked state, a tampered blob,
 * and sources that are not plain files, misreport their size or change while read.
 */
#include "documents/document_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "support/dispatch.h"
#include "support/file_text.h"
#include "support/ledger_fixture.h"
#include "support/temp_dir.h"
#include "util/private_file.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::call_command;
using testing::LedgerFixture;

// Each test gets a ledger built with the fixture's kCheap key-derivation setting, plus a folder
// outside the data folder for sources and export targets.
class DocumentStoreTest : public ::testing::Test {
 protected:
  LedgerFixture ledger{LedgerFixture::Kdf::kCheap};
  testing::TempDir outside;

  // Writes content to name in the outside folder and stores it; on failure the expectation records
  // the error and null JSON comes back in place of the reply.
  nlohmann::ordered_json store(const std::string& name, const std::string& content) {
    fs::path source = outside.path() / name;
    testing::write_file_text(source, content);
    auto stored = call_command(ledger.app(), "doc_store", {{"path", source.string()}});
    EXPECT_TRUE(stored.has_value()) << stored.error();
    return stored.value_or(nullptr);
  }
};

TEST_F(DocumentStoreTest, StoreThenExportGivesTheSameBytes) {
  std::string content = "PAN card scan \x00\xff bytes";
  auto stored = store("scan.PDF", content);
  EXPECT_EQ(stored["file_name"], "scan.PDF");
  EXPECT_EQ(stored["mime"], "application/pdf");
  EXPECT_EQ(stored["size"], content.size());
  std::string blob_id = stored["blob_id"];

  fs::path blob = ledger.data_dir() / "docs" / (blob_id + ".bin");
  // Sealing adds exactly 40 bytes whatever the content length, and searching the blob for the
  // leading words checks the plaintext is not stored as is.
  EXPECT_EQ(fs::file_size(blob), content.size() + 40);
  EXPECT_EQ(testing::read_file_text(blob).find("PAN card"), std::string::npos) << "the blob must not hold the plaintext";

  fs::path dest = outside.path() / "exported.pdf";
  // Export takes the blob id and a destination path and writes the decrypted bytes there.
  auto exported = call_command(ledger.app(), "doc_export", {{"blobId", blob_id}, {"dest", dest.string()}});
  ASSERT_TRUE(exported.has_value()) << exported.error();
  EXPECT_EQ(testing::read_file_text(dest), content);
}

TEST_F(DocumentStoreTest, OpenWritesAPrivateCopyUnderTmpAndHandsItToTheOpener) {
  std::string blob_id = store("deed.pdf", "deed")["blob_id"];
  // The file name holds a slash and a backslash: the copy is named after the last slash-separated
  // component with the backslash turned into an underscore, so a/b\\c.pdf becomes b_c.pdf.
  auto opened = call_command(ledger.app(), "doc_open", {{"blobId", blob_id}, {"fileName", "a/b\\c.pdf"}});
  ASSERT_TRUE(opened.has_value()) << opened.error();
  auto requests = ledger.test_app().opener.opened();
  ASSERT_EQ(requests.size(), 1u);
  fs::path copy = requests[0];
  EXPECT_EQ(copy.filename(), "b_c.pdf");
  // The copy sits in a folder of its own one level below tmp; that folder is owner-only (0700) and
  // the file owner read/write (0600).
  EXPECT_EQ(copy.parent_path().parent_path(), ledger.data_dir() / "tmp");
  EXPECT_EQ(testing::read_file_text(copy), "deed");
  EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(copy.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

  // Locking must remove the whole tmp folder, not just the copies in it.
  ASSERT_TRUE(call_command(ledger.app(), "vault_lock").has_value());
  EXPECT_FALSE(fs::exists(ledger.data_dir() / "tmp")) << "locking removes decrypted copies";
}

TEST_F(DocumentStoreTest, ACopyThatNoOpenerTakesIsRemovedAgain) {
  std::string blob_id = store("deed.pdf", "deed")["blob_id"];
  // With refusal set, the recording opener still records the request but fails with that text,
  // which doc_open passes back unchanged.
  ledger.test_app().opener.refusal = "No application is registered as handling this file";
  auto opened = call_command(ledger.app(), "doc_open", {{"blobId", blob_id}, {"fileName", "deed.pdf"}});
  ASSERT_FALSE(opened.has_value());
  EXPECT_EQ(opened.error(), "No application is registered as handling this file");
  ASSERT_EQ(ledger.test_app().opener.opened().size(), 1u);
  // The opener was given the copy's path, yet after the refusal the file is gone and tmp is empty,
  // so the copy's own folder was removed as well.
  EXPECT_FALSE(fs::exists(ledger.test_app().opener.opened()[0]));
  EXPECT_TRUE(fs::is_empty(ledger.data_dir() / "tmp")) << "not even the copy's folder is left";
}

TEST_F(DocumentStoreTest, DeleteRemovesTheBlobAndAMissingOneIsFine) {
  std::string blob_id = store("note.txt", "x")["blob_id"];
  ASSERT_TRUE(call_command(ledger.app(), "doc_delete", {{"blobId", blob_id}}).has_value());
  EXPECT_FALSE(fs::exists(ledger.data_dir() / "docs" / (blob_id + ".bin")));
  // Deleting the same id a second time still succeeds, so a missing blob is not an error.
  EXPECT_TRUE(call_command(ledger.app(), "doc_delete", {{"blobId", blob_id}}).has_value());
}

TEST_F(DocumentStoreTest, EveryCommandRefusesABadBlobId) {
  // A file is placed in the data folder outside docs before the bad ids are tried; zz fails only
  // because it is not hex.
  testing::write_file_text(ledger.data_dir() / "corvane.txt", "outside docs");
  for (std::string bad : {"", "../corvane", "docs/x", "abc.def", "zz"}) {
    nlohmann::json id = bad;
    for (auto [command, args] : {std::pair{"doc_open", nlohmann::json{{"blobId", id}, {"fileName", "a.pdf"}}},
                                 std::pair{"doc_export", nlohmann::json{{"blobId", id}, {"dest", "/tmp/x"}}},
                                 std::pair{"doc_delete", nlohmann::json{{"blobId", id}}}}) {
      // Every command must reject each id with the same text, before any other argument is used.
      auto answer = call_command(ledger.app(), command, args);
      ASSERT_FALSE(answer.has_value()) << command << " " << bad;
      EXPECT_EQ(answer.error(), "invalid blob id") << command << " " << bad;
    }
  }
  // Because doc_open rejects the id first, the opener is never reached.
  EXPECT_TRUE(ledger.test_app().opener.opened().empty());
}

TEST_F(DocumentStoreTest, SizeLimitIsCheckedBeforeReading) {
  fs::path big = outside.path() / "big.bin";
  {
    // The inner block closes the stream before the file is resized to one byte over
    // kMaxDocumentSize.
    std::ofstream(big).close();
    fs::resize_file(big, kMaxDocumentSize + 1);  // sparse: nothing is really written
  }
  auto refused = call_command(ledger.app(), "doc_store", {{"path", big.string()}});
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), "Files over 100 MB aren't supported");
  // The docs folder is not even created, so the size is checked before any blob is started.
  EXPECT_FALSE(fs::exists(ledger.data_dir() / "docs"));

  // Exactly kMaxDocumentSize is accepted, so the limit is inclusive; the .bin extension is unknown
  // and maps to application/octet-stream.
  fs::resize_file(big, kMaxDocumentSize);
  auto stored = call_command(ledger.app(), "doc_store", {{"path", big.string()}});
  ASSERT_TRUE(stored.has_value()) << stored.error();
  EXPECT_EQ((*stored)["size"], kMaxDocumentSize);
  EXPECT_EQ((*stored)["mime"], "application/octet-stream");
}

TEST_F(DocumentStoreTest, LockedLedgerAnswersLocked) {
  std::string blob_id = store("a.txt", "a")["blob_id"];
  fs::path source = outside.path() / "b.txt";
  testing::write_file_text(source, "b");
  ASSERT_TRUE(call_command(ledger.app(), "vault_lock").has_value());
  // Each command that needs the key answers locked; doc_delete, checked below, still works while
  // locked.
  for (auto [command, args] : {std::pair{"doc_store", nlohmann::json{{"path", source.string()}}},
                               std::pair{"doc_open", nlohmann::json{{"blobId", blob_id}, {"fileName", "a.txt"}}},
                               std::pair{"doc_export", nlohmann::json{{"blobId", blob_id}, {"dest", (outside.path() / "o").string()}}}}) {
    auto answer = call_command(ledger.app(), command, args);
    ASSERT_FALSE(answer.has_value()) << command;
    EXPECT_EQ(answer.error(), "locked") << command;
  }
  EXPECT_TRUE(call_command(ledger.app(), "doc_delete", {{"blobId", blob_id}}).has_value()) << "delete needs no key";
}

TEST_F(DocumentStoreTest, ADamagedBlobFailsToOpen) {
  std::string blob_id = store("a.txt", "secret")["blob_id"];
  fs::path blob = ledger.data_dir() / "docs" / (blob_id + ".bin");
  std::string bytes = testing::read_file_text(blob);
  // Flipping one bit of the stored blob must make decryption fail, and export must then leave
  // nothing at dest.
  bytes[30] ^= 1;
  testing::write_file_text(blob, bytes);
  auto answer = call_command(ledger.app(), "doc_export", {{"blobId", blob_id}, {"dest", (outside.path() / "o").string()}});
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error(), "decryption failed (wrong key or corrupted data)");
  EXPECT_FALSE(fs::exists(outside.path() / "o"));
}

// Local files that are not what they seem. Each is refused with its
// sentence, and no blob is written.
struct HostileSource {
  const char* name;
  // make builds the source inside the given outside folder and returns its path; error is the
  // exact text doc_store must answer.
  std::function<fs::path(const fs::path& outside)> make;
  const char* error;
};

// Reuses DocumentStoreTest's ledger and outside folder, parameterised by HostileSource.
class HostileSourceTest : public DocumentStoreTest, public ::testing::WithParamInterface<HostileSource> {};

TEST_P(HostileSourceTest, IsRefusedPromptlyAndStoresNothing) {
  const fs::path source = GetParam().make(outside.path());
  // A FIFO nobody writes to would block a plain read for good: the guard
  // turns such a hang into a failure, then ends it by opening the writing
  // side, so the suite never stalls.
  auto answered = std::make_shared<std::promise<testing::Reply>>();
  // The promise is held through a shared_ptr, so the detached thread keeps it alive even if the
  // test stops waiting.
  std::future<testing::Reply> answer = answered->get_future();
  std::thread([this, answered, source] {
    answered->set_value(call_command(ledger.app(), "doc_store", {{"path", source.string()}}));
  }).detach();
  if (answer.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "doc_store blocked on " << source;
    ::close(::open(source.c_str(), O_WRONLY | O_NONBLOCK));
  }
  // get() waits with no limit, so for a FIFO it relies on the non-blocking write-side open above
  // having let the read go on.
  testing::Reply stored = answer.get();
  ASSERT_FALSE(stored.has_value());
  EXPECT_EQ(stored.error(), GetParam().error);
  // Passes when docs is absent or empty, since a refused store may or may not have created the
  // folder.
  EXPECT_FALSE(fs::exists(ledger.data_dir() / "docs") && !fs::is_empty(ledger.data_dir() / "docs"));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, HostileSourceTest,
    ::testing::Values(
        HostileSource{"fifo_nobody_writes_to",
                      [](const fs::path& outside) {
                        fs::path fifo = outside / "pipe";
                        // The FIFO is created owner-only; if mkfifo fails the exception leaves
                        // make and fails the case.
                        if (::mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
                        return fifo;
                      },
                      kNotARegularFileText},
        HostileSource{"endless_device", [](const fs::path&) { return fs::path("/dev/zero"); }, kNotARegularFileText},
        HostileSource{"folder",
                      [](const fs::path& outside) {
                        // A folder named like a PDF shows the refusal follows the file type, not
                        // the name.
                        fs::create_directories(outside / "folder.pdf");
                        return outside / "folder.pdf";
                      },
                      kNotARegularFileText},
        HostileSource{"proc_file_larger_than_its_size", [](const fs::path&) { return fs::path("/proc/self/status"); },
                      kSizeNotAsReportedText}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that another program is still writing: never sealed short. The
// writer appends throughout, so at least one of a few stores sees it grow;
// any store that does go through holds exactly the bytes it reports.
TEST_F(DocumentStoreTest, AFileGrowingWhileReadIsRefused) {
  const fs::path source = outside.path() / "growing.log";
  // The file starts at 4 << 20 = 4,194,304 bytes, so each store reads for a while as the writer
  // appends.
  testing::write_file_text(source, std::string(4 << 20, 'x'));
  std::atomic<bool> stop = false;
  std::thread writer([&] {
    std::ofstream out(source, std::ios::binary | std::ios::app);
    // Appends four bytes about every 50 microseconds, flushing each so the file grows on disk,
    // until stop is set.
    while (!stop) {
      out << "more" << std::flush;
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  });
  int refusals = 0;
  // Up to 20 stores, ending at the first refusal; each store that succeeds must decrypt to exactly
  // its reported size.
  for (int attempt = 0; attempt < 20 && refusals == 0; ++attempt) {
    auto stored = call_command(ledger.app(), "doc_store", {{"path", source.string()}});
    if (!stored) {
      EXPECT_EQ(stored.error(), kChangedWhileReadText);
      ++refusals;
      continue;
    }
    // read_blob decrypts straight from the ledger state without going through dispatch.
    auto plaintext = read_blob(ledger.state(), (*stored)["blob_id"].get<std::string>());
    ASSERT_TRUE(plaintext.has_value());
    EXPECT_EQ(plaintext->size(), (*stored)["size"].get<std::size_t>());
  }
  stop = true;
  writer.join();
  // If all 20 stores went through, none saw the growth and the test fails.
  EXPECT_GT(refusals, 0);
}

TEST_F(DocumentStoreTest, MissingSourceAnswersTheSystemText) {
  auto answer = call_command(ledger.app(), "doc_store", {{"path", (outside.path() / "none.pdf").string()}});
  ASSERT_FALSE(answer.has_value());
  // The system's own text for a missing path is passed through unchanged.
  EXPECT_EQ(answer.error(), "No such file or directory");
}

}  // namespace
}  // namespace corvane
