// The resumable upload against the fake Google: chunks, 308 answers,
// retries and the check of the upload address.
#include "backup/drive_upload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "backup/google_errors.h"
#include "backup/google_tokens.h"
#include "support/drive_fixture.h"
#include "support/error_text.h"
#include "support/fake_market_service.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::error_text;
using testing::FakeGoogle;

// Cancel flag that stays false, passed to every start and send except the one test that cancels on
// purpose.
const std::atomic<bool> kNotCancelled{false};

// A file of `size` bytes whose every 8 MiB chunk differs.
std::filesystem::path make_file(const std::filesystem::path& folder, std::uint64_t size) {
  const auto path = folder / "archive.zip";
  std::ofstream out(path, std::ios::binary);
  std::string block(4096, '\0');
  for (std::uint64_t written = 0; written < size; written += block.size()) {
    // Each byte depends on its absolute offset in the file, not its place in the block, so a chunk
    // sent at the wrong offset or twice changes the bytes Drive ends up with and the content
    // comparison catches it.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((written + i) * 131 / 8191);
    // The last block is cut to what remains so the file is exactly `size` bytes: 20,000,000 is
    // 4,882 full blocks plus 3,328 bytes. A size of 0 writes nothing and leaves an empty file.
    out.write(block.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(block.size(), size - written)));
  }
  return path;
}

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file as bytes, so tests can compare it with what the fake Drive stored.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DriveUpload : public ::testing::Test {
 protected:
  // Stores a refresh token in the fake and trades it for an access token, keeping it in token_ so
  // tests can check the Bearer header on every PUT. A failed ASSERT here stops the test before its
  // body runs.
  void SetUp() override {
    drive_.store_refresh_token();
    auto token = refresh_access_token(context_);
    ASSERT_TRUE(token) << token.error();
    token_ = *token;
  }

  // Opens a resumable session for "b.zip" with an empty manifest and returns the upload address
  // the fake answered with, or the error text.
  std::expected<std::string, std::string> start(std::uint64_t size) {
    return start_resumable_upload(context_, backup_file_metadata("b.zip", {}), size, kNotCancelled);
  }

  // Opens an upload of `file` and sends it.
  std::expected<void, std::string> upload(const std::filesystem::path& file) {
    // The same size goes to the opening request, as X-Upload-Content-Length, and to the chunk
    // sender, which derives every Content-Range total from it.
    const auto size = std::filesystem::file_size(file);
    auto address = start(size);
    if (!address) return std::unexpected(address.error());
    return send_upload_chunks(context_, *address, file, size, kNotCancelled);
  }

  // The Content-Range of every PUT to the session, in the order sent; tests read chunking,
  // restarts and retries from this list.
  std::vector<std::string> content_ranges() {
    std::vector<std::string> ranges;
    for (const auto& request : drive_.google.requests_to("PUT", "/upload/session/")) {
      ranges.push_back(request.content_range);
    }
    return ranges;
  }

  testing::DriveFixture drive_;
  // Members are built in declaration order, so drive_ must stay declared above context_, which is
  // taken from it.
  CommandContext context_ = drive_.context();
  testing::TempDir folder_;
  std::string token_;
};

// Chunks are 8 MiB (8,388,608 bytes) and ranges are inclusive: the third chunk runs from
// 16,777,216 to 19,999,999, the 3,222,784 bytes left over.
TEST_F(DriveUpload, TwentyMillionBytesGoInThreeChunks) {
  const auto file = make_file(folder_.path(), 20'000'000);
  ASSERT_TRUE(upload(file));
  EXPECT_EQ(content_ranges(), (std::vector<std::string>{"bytes 0-8388607/20000000", "bytes 8388608-16777215/20000000",
                                                        "bytes 16777216-19999999/20000000"}));
  const auto files = drive_.google.files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].name, "b.zip");
  EXPECT_TRUE(files[0].content == contents(file)) << "the bytes arrived in order";

  const auto opened = drive_.google.requests_to("POST", "/upload/drive/v3/files");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].target, "/upload/drive/v3/files?uploadType=resumable");
  EXPECT_EQ(opened[0].header("X-Upload-Content-Type"), "application/zip");
  EXPECT_EQ(opened[0].header("X-Upload-Content-Length"), "20000000");
  for (const auto& request : drive_.google.requests_to("PUT", "/upload/session/")) {
    EXPECT_EQ(request.authorization, "Bearer " + token_);
  }
  // No answer failed, so the backoff sleeper was never called.
  EXPECT_TRUE(drive_.sleeper().sleeps().empty());
}

TEST_F(DriveUpload, ExactlyOneChunkOfEightMebibytes) {
  // A file that is an exact multiple of the chunk size ends after one PUT, with no empty trailing
  // chunk.
  ASSERT_TRUE(upload(make_file(folder_.path(), 8'388'608)));
  EXPECT_EQ(content_ranges(), std::vector<std::string>{"bytes 0-8388607/8388608"});
}

TEST_F(DriveUpload, RangeLessAnswerStartsOverFromTheBeginning) {
  const auto file = make_file(folder_.path(), 20'000'000);
  // Drive took the first chunk, then answers the second as if it held nothing.
  drive_.google.answer_next("PUT /upload/session", {.as_usual = true});
  // A 308 with no Range header means Drive holds no bytes, so sending restarts at byte 0: the two
  // chunks already sent are sent again, five PUTs in all.
  drive_.google.answer_next("PUT /upload/session", {308, "", {}});
  ASSERT_TRUE(upload(file));
  EXPECT_EQ(content_ranges(), (std::vector<std::string>{"bytes 0-8388607/20000000", "bytes 8388608-16777215/20000000",
                                                        "bytes 0-8388607/20000000", "bytes 8388608-16777215/20000000",
                                                        "bytes 16777216-19999999/20000000"}));
  EXPECT_TRUE(drive_.google.files()[0].content == contents(file));
}

TEST_F(DriveUpload, RangeCoveringTheWholeFileCompletesTheUpload) {
  // Drive reports bytes 0-99 of a 100-byte file as held, and the sender treats that 308 as the end
  // of the upload rather than sending again.
  drive_.google.answer_next("PUT /upload/session", {308, "", {{"Range", "bytes=0-99"}}});
  EXPECT_TRUE(upload(make_file(folder_.path(), 100)));
  EXPECT_EQ(content_ranges().size(), 1u);
}

TEST_F(DriveUpload, BusyChunkIsRetriedAfterTwoFourAndEightSeconds) {
  // Three 503 answers, then the fourth PUT is answered normally. The delay doubles from 2 s on
  // each retry. Standard error is captured only to keep the logged failures out of the test
  // output.
  drive_.google.answer_next("PUT /upload/session", {503, "Service Unavailable"}, 3);
  ::testing::internal::CaptureStderr();
  const auto uploaded = upload(make_file(folder_.path(), 1000));
  (void)::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(uploaded) << uploaded.error();
  EXPECT_EQ(content_ranges().size(), 4u);
  EXPECT_EQ(drive_.sleeper().sleeps(), (std::vector<milliseconds>{seconds(2), seconds(4), seconds(8)}));
  EXPECT_EQ(drive_.google.files().size(), 1u);
}

TEST_F(DriveUpload, FourthBusyAnswerEndsTheRun) {
  // Four 503 answers: after the third retry's 8 s wait, the fourth failure ends the run with the
  // busy text, and no fourth sleep is taken.
  drive_.google.answer_next("PUT /upload/session", {503, "Service Unavailable"}, 4);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(error_text(upload(make_file(folder_.path(), 1000))), kDriveBusyText);
  (void)::testing::internal::GetCapturedStderr();
  EXPECT_EQ(content_ranges().size(), 4u);
  EXPECT_EQ(drive_.sleeper().sleeps(), (std::vector<milliseconds>{seconds(2), seconds(4), seconds(8)}));
}

// 9,000,000 bytes make two chunks. Two failures, a success, three failures and a success make
// seven PUTs. The delays show that the retry count resets once a chunk is accepted: 2, 4, then 2,
// 4, 8.
TEST_F(DriveUpload, RetriesStartAgainAfterProgress) {
  // Two failures, the first chunk taken, then three failures on the second.
  drive_.google.answer_next("PUT /upload/session", {500, "oops"}, 2);
  drive_.google.answer_next("PUT /upload/session", {.as_usual = true});
  drive_.google.answer_next("PUT /upload/session", {502, "oops"}, 3);
  ::testing::internal::CaptureStderr();
  const auto uploaded = upload(make_file(folder_.path(), 9'000'000));
  (void)::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(uploaded) << uploaded.error();
  EXPECT_EQ(drive_.sleeper().sleeps(),
            (std::vector<milliseconds>{seconds(2), seconds(4), seconds(2), seconds(4), seconds(8)}));
  EXPECT_EQ(content_ranges().size(), 7u);
}

TEST_F(DriveUpload, MissingUploadIsNotRetried) {
  // A 404 is not retried. The error text is built from the message in Google's JSON body.
  drive_.google.answer_next("PUT /upload/session", {404, R"({"error":{"code":404,"message":"Upload gone."}})"});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(error_text(upload(make_file(folder_.path(), 1000))), "Google Drive error (404): Upload gone.");
  (void)::testing::internal::GetCapturedStderr();
  EXPECT_EQ(content_ranges().size(), 1u);
  EXPECT_TRUE(drive_.sleeper().sleeps().empty());
}

TEST_F(DriveUpload, UnreachableUploadIsRetriedThenOffline) {
  const std::string nowhere = testing::unreachable_base_url();
  const auto file = make_file(folder_.path(), 1000);
  // The address is passed to send_upload_chunks directly, skipping the fake's session. Failed
  // connections get the same 2-4-8 backoff, then end with the offline text.
  EXPECT_EQ(error_text(send_upload_chunks(context_, nowhere + "/upload/session/1", file, 1000, kNotCancelled)),
            kOfflineText);
  EXPECT_EQ(drive_.sleeper().sleeps(), (std::vector<milliseconds>{seconds(2), seconds(4), seconds(8)}));
}

TEST_F(DriveUpload, RefusedStartAnswersGooglesSentence) {
  // The quota reason in the error list is turned into a sentence for the user rather than the raw
  // code.
  drive_.google.answer_next("POST /upload/drive/v3/files",
                            {403, R"({"error":{"errors":[{"reason":"storageQuotaExceeded"}],"code":403}})"});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(error_text(start(1000)), "Your Google Drive is full. Free up space and the backup runs again.");
  (void)::testing::internal::GetCapturedStderr();
}

TEST_F(DriveUpload, CancelledUploadSendsNothingMore) {
  // The flag is already set when sending begins, so no PUT goes out; the session itself was opened
  // with kNotCancelled.
  const std::atomic<bool> cancelled{true};
  const auto file = make_file(folder_.path(), 1000);
  auto address = start(1000);
  ASSERT_TRUE(address);
  EXPECT_EQ(error_text(send_upload_chunks(context_, *address, file, 1000, cancelled)), kRunAbandonedText);
  EXPECT_TRUE(content_ranges().empty());
}

TEST(DriveUploadMetadata, NamesTheFileItsFolderAndTheManifest) {
  // The computer name and version land in appProperties, and the schema number is written as the
  // string "9".
  Manifest manifest{"0.2.0", 9, "2025-12-06T05:46:40+00:00", "Asha's laptop", 3, 10, 4};
  EXPECT_EQ(backup_file_metadata("corvane-backup-20251206-111640.zip", manifest).dump(),
            R"({"name":"corvane-backup-20251206-111640.zip","parents":["appDataFolder"],)"
            R"("appProperties":{"computer":"Asha's laptop","app_version":"0.2.0","schema":"9"}})");
}

// The bearer token goes only where the configured upload endpoint is.
struct LocationCase {
  // Suffix for the test name, given to INSTANTIATE_TEST_SUITE_P's name generator.
  const char* name;
  // Builds the Location header the fake answers with, from the fake's own base URL and the base
  // URL of a second server that must never be contacted.
  std::function<std::string(const std::string& own, const std::string& elsewhere)> location;
};

// Reuses DriveUpload's fixture, token and start helper for each Location case.
class UploadAddress : public DriveUpload, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(UploadAddress, ElsewhereIsRefusedBeforeAnyChunk) {
  FakeGoogle elsewhere;
  // The fake answers the opening POST with the case's Location. Start must refuse it, and the
  // second server must have seen no request, so the token never reached it.
  drive_.google.set_upload_location(GetParam().location(drive_.google.base_url(), elsewhere.base_url()));
  EXPECT_EQ(error_text(start(1000)), "Google Drive didn't start the upload");
  EXPECT_TRUE(elsewhere.requests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Locations, UploadAddress,
    ::testing::Values(LocationCase{"other_port",
                                   [](auto&, auto& elsewhere) { return elsewhere + "/upload/session/1"; }},
                      LocationCase{"other_host_name",
                                   [](const std::string& own, auto&) {
                                     // Keeps the port after the last colon and swaps the host for
                                     // the name localhost, so only the host text differs from the
                                     // configured endpoint.
                                     return "http://localhost:" + own.substr(own.rfind(':') + 1) + "/upload/session/1";
                                   }},
                      LocationCase{"other_scheme", [](const std::string& own,
                                                      auto&) { return "https" + own.substr(4) + "/upload/session/1"; }},
                      LocationCase{"user_info_trick",
                                   [](const std::string& own, const std::string& elsewhere) {
                                     return own + "@" + elsewhere.substr(7) + "/upload/session/1";
                                   }},
                      LocationCase{"relative", [](auto&, auto&) { return std::string("/upload/session/1"); }},
                      LocationCase{"empty", [](auto&, auto&) { return std::string(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
