// Listing the Drive folder's backups, and the rules for names and ids.
#include "backup/drive_files.h"

#include <gtest/gtest.h>

#include <string>

#include "backup/drive_upload.h"
#include "backup/google_errors.h"
#include "support/dispatch.h"
#include "support/drive_fixture.h"
#include "support/error_text.h"

namespace corvane {
namespace {

using nlohmann::json;
using testing::call_command;
using testing::DriveFixture;
using testing::FakeGoogle;

// Builds a fake Drive backup with the given id, a name made from it, a creation time, fixed
// appProperties and the 9 bytes of content that the listing reports as size 9.
FakeGoogle::File backup(const std::string& id, const std::string& created) {
  return {id, "corvane-backup-" + id + ".zip", created, {{"computer", "laptop"}, {"schema", "9"}}, "zip bytes"};
}

TEST(DriveList, JoinsEveryPageNewestFirst) {
  DriveFixture drive;
  drive.store_refresh_token();
  // At two files per page, five files take three pages; the fake's page tokens are the offset of
  // the next file, 2 and then 4.
  drive.google.set_page_size(2);
  for (int day = 1; day <= 5; ++day) {
    const std::string n = std::to_string(day);
    drive.google.add_file(backup("f" + n, "2025-11-0" + n + "T10:00:00.000Z"));
  }

  testing::Reply listed = call_command(drive.app(), "drive_list");
  ASSERT_TRUE(listed) << listed.error();
  ASSERT_EQ(listed->size(), 5u);
  std::vector<std::string> ids;
  for (const auto& file : *listed) ids.push_back(file["id"]);
  // The list comes back newest createdTime first, joined across pages.
  EXPECT_EQ(ids, (std::vector<std::string>{"f5", "f4", "f3", "f2", "f1"}));
  // Each entry keeps id, name, size as a string, createdTime and the computer property; other
  // properties such as schema are dropped.
  EXPECT_EQ(
      (*listed)[0].dump(),
      R"({"id":"f5","name":"corvane-backup-f5.zip","size":"9","createdTime":"2025-11-05T10:00:00.000Z","computer":"laptop"})");

  const auto pages = drive.google.requests_to("GET", "/drive/v3/files");
  ASSERT_EQ(pages.size(), 3u);
  // The first request asks only for the app data folder, names the fields it needs, sorts newest
  // first and asks for pages of 100; later pages add pageToken.
  EXPECT_EQ(pages[0].target,
            "/drive/v3/files?spaces=appDataFolder&fields=nextPageToken%2Cfiles%28id%2Cname%2Csize%2CcreatedTime%2C"
            "appProperties%29&orderBy=createdTime+desc&pageSize=100");
  EXPECT_TRUE(pages[1].target.ends_with("&pageToken=2")) << pages[1].target;
  EXPECT_TRUE(pages[2].target.ends_with("&pageToken=4")) << pages[2].target;
  // Requests carry an access token obtained from the stored refresh token.
  EXPECT_TRUE(pages[0].authorization.starts_with("Bearer ya29.")) << pages[0].authorization;
}

TEST(DriveList, TakesOnlyWhatIsThereAndPassesOverFilesWithoutId) {
  DriveFixture drive;
  drive.store_refresh_token();
  // Entries without a string id are passed over, and fields of the wrong type are read as missing
  // instead of failing the listing.
  drive.google.answer_next("GET /drive/v3/files", {200, R"({"files":[{"name":"no id"},{"id":7},{"id":"bare"},
                                    {"id":"odd","name":5,"size":12,"appProperties":{"computer":1}},
                                    {"id":"props","appProperties":"not an object"}]})"});
  CommandContext context = drive.context();
  auto files = list_drive_backups(context);
  ASSERT_TRUE(files) << files.error();
  const std::vector<DriveBackupFile> expected{{"bare", "", std::nullopt, std::nullopt, std::nullopt},
                                              {"odd", "", std::nullopt, std::nullopt, std::nullopt},
                                              {"props", "", std::nullopt, std::nullopt, std::nullopt}};
  EXPECT_EQ(*files, expected);
  // Missing values serialise as null, and a missing name as an empty string.
  EXPECT_EQ(to_json(expected[0]).dump(), R"({"id":"bare","name":"","size":null,"createdTime":null,"computer":null})");
}

TEST(DriveList, FailuresAnswerTheirSentence) {
  DriveFixture drive;
  // Without a refresh token the listing fails before any request.
  EXPECT_EQ(testing::error_text(call_command(drive.app(), "drive_list")), "Google Drive isn't connected");
  drive.store_refresh_token();
  // A 403 whose reason is insufficientPermissions becomes advice to reconnect and allow access.
  drive.google.answer_next("GET /drive/v3/files",
                           {403, R"({"error":{"errors":[{"reason":"insufficientPermissions"}]}})"});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(testing::error_text(call_command(drive.app(), "drive_list")),
            "Google didn't give Corvane access to its app folder. Disconnect, connect again, and tick the box to "
            "allow access.");
  (void)::testing::internal::GetCapturedStderr();
}

// The JSON reader's reason quotes the bytes it stopped at.
TEST(DriveList, AnUnreadableAnswerIsWordedInValidUtf8) {
  DriveFixture drive;
  drive.store_refresh_token();
  drive.google.answer_next("GET /drive/v3/files", {200, "{\"files\":\"caf\xC3\x28\"}"});
  CommandContext context = drive.context();
  const std::string error = testing::error_text(list_drive_backups(context));
  // The error must quote the text with the bytes the reader stopped at replaced, so the sentence
  // stays valid UTF-8.
  EXPECT_NE(error.find("caf\uFFFD("), std::string::npos) << error;
}

TEST(DriveList, StopsAtAPageTokenSeenBefore) {
  DriveFixture drive;
  drive.store_refresh_token();
  // The fake keeps answering with a page whose nextPageToken is always again, so the listing must
  // stop when a token repeats.
  drive.google.answer_next("GET /drive/v3/files",
                           {200, R"({"files":[{"id":"f1","name":"corvane-backup-1.zip"}],"nextPageToken":"again"})"},
                           2000);

  EXPECT_EQ(testing::error_text(call_command(drive.app(), "drive_list")), kListingEndlessText);
  EXPECT_EQ(drive.google.requests_to("GET", "/drive/v3/files").size(), 2u)
      << "the first page, then the page of the token, which names itself again";
}

TEST(DriveList, StopsAtAPageCountNoRealFolderReaches) {
  DriveFixture drive;
  drive.store_refresh_token();
  drive.google.set_page_size(1);
  // kMostListingPages + 1 files at one per page need one page more than the limit, so exactly
  // kMostListingPages requests are made before the listing gives up.
  for (int n = 0; n <= static_cast<int>(kMostListingPages); ++n) {
    drive.google.add_file(backup("f" + std::to_string(n), "2025-11-01T10:00:00.000Z"));
  }

  EXPECT_EQ(testing::error_text(call_command(drive.app(), "drive_list")), kListingEndlessText);
  EXPECT_EQ(drive.google.requests_to("GET", "/drive/v3/files").size(), kMostListingPages);
}

TEST(DriveList, LooksAtTheCancelFlagBetweenPages) {
  std::atomic<bool> cancel{false};
  int fetched = 0;
  // read_drive_listing takes a page fetcher and a cancel flag; this fetcher sets the flag while
  // serving the first page, which names a next token.
  auto listing = read_drive_listing(
      [&](const std::optional<std::string>& page_token) -> std::expected<json, std::string> {
        ++fetched;
        cancel.store(true);
        return json{{"files", json::array({{{"id", "f" + page_token.value_or("0")}}})},
                    {"nextPageToken", std::to_string(fetched)}};
      },
      &cancel);
  // The flag is checked before the next page is fetched, so only one fetch happens and the answer
  // is kRunAbandonedText.
  EXPECT_EQ(testing::error_text(listing), kRunAbandonedText);
  EXPECT_EQ(fetched, 1);
}

struct IdCase {
  const char* name;
  std::string id;
  bool valid;
};

class FileId : public ::testing::TestWithParam<IdCase> {};

// Only ASCII letters, digits, underscore and dash pass; an accented letter, percent-encoding and
// the empty id all fail.
TEST_P(FileId, OnlyLettersDigitsUnderscoreAndDash) { EXPECT_EQ(is_valid_file_id(GetParam().id), GetParam().valid); }

INSTANTIATE_TEST_SUITE_P(Ids, FileId,
                         ::testing::Values(IdCase{"drive_style", "1AbC_dEf-23xYz", true},
                                           IdCase{"slash", "abc/def", false}, IdCase{"dot_dot", "..", false},
                                           IdCase{"query", "abc?alt=media", false},
                                           IdCase{"percent", "abc%2Fdef", false}, IdCase{"space", "abc def", false},
                                           IdCase{"non_ascii_letter", "caf\u00e9", false},
                                           IdCase{"empty_names_the_folder", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
  const char* name;
  std::string file_name;
  bool backup;
};

class BackupName : public ::testing::TestWithParam<NameCase> {};

// A name counts only if it starts with one of the prefixes in exact case; prefix_inside shows a
// prefix inside the name is not enough.
TEST_P(BackupName, OnlyOurPrefixesCount) { EXPECT_EQ(is_backup_file_name(GetParam().file_name), GetParam().backup); }

INSTANTIATE_TEST_SUITE_P(Names, BackupName,
                         ::testing::Values(NameCase{"ours", "corvane-backup-20251206-111640.zip", true},
                                           NameCase{"former_edition", "nolt-backup-20240101-000000.zip", true},
                                           NameCase{"other", "family-photos.zip", false},
                                           NameCase{"prefix_inside", "old-corvane-backup-1.zip", false},
                                           NameCase{"case_differs", "Corvane-backup-1.zip", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
