/*
 * Checks how vault metadata is written to and read from corvane.json in a data folder. It covers
 * the exact text written for a new vault, that a rewrite replaces the whole file, which texts the
 * parser accepts or refuses and with what error, and how reads and writes fail. reference_meta
 * supplies the fixed record that most tests compare against, and a table of ReadCase rows drives
 * the parameterized parse test. The failure tests expect a write to go through corvane.json.tmp,
 * so that a failed write leaves the previous file in place.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "crypto/new_vault.h"
#include "crypto/vault_file.h"
#include "runtime/data_folder.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

using testing::TempDir;

// The lengths match the patterns used in WrittenBytesOfANewVault: 32 characters for a salt and 144
// for a sealed value. Each constant uses its own letter, so a mix-up between the pw and rc members
// changes the compared text.
const std::string kSalt1(32, 'a');
const std::string kSalt2(32, 'b');
const std::string kSealed1(144, 'c');
const std::string kSealed2(144, 'd');

// This is the record that every ReadCase row with an empty error must parse to. Its kdf triple is
// in the order m_cost, t_cost, p_cost, which the Reordered row confirms by giving the members by
// name.
Meta reference_meta() {
  Meta meta;
  meta.version = 1;
  meta.kdf = {65536, 3, 1};
  meta.pw_salt = kSalt1;
  meta.pw_wrapped = kSealed1;
  meta.rc_salt = kSalt2;
  meta.rc_wrapped = kSealed2;
  // Equality on Meta compares created_at as text, so the fraction and offset must come back
  // exactly as written.
  meta.created_at = "2025-12-06T05:46:40.250+00:00";
  return meta;
}

TEST(VaultFile, WrittenBytesOfANewVault) {
  TempDir dir;
  // The password goes in as 8 raw bytes with no terminator, and the timestamp appears verbatim as
  // created_at in the expected text below.
  auto vault = make_new_vault(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("password"), 8),
                              kNewVaultKdf, "2025-12-06T05:46:40+00:00");
  ASSERT_TRUE(vault.has_value()) << vault.error();
  ASSERT_TRUE(write_meta(dir.path(), vault->meta).has_value());

  std::string text = testing::read_file_text(dir.path() / "corvane.json");
  // The random parts, each exactly as long and as lower-case as required.
  text = std::regex_replace(text, std::regex("\"[0-9a-f]{32}\""), "\"<salt>\"");
  // Each pattern needs a quote on both sides, so the 32-digit pattern cannot match part of a
  // 144-digit value.
  text = std::regex_replace(text, std::regex("\"[0-9a-f]{144}\""), "\"<sealed>\"");
  // This pins the layout exactly: two-space indent, members in declaration order, kdf as a nested
  // object, and no newline after the closing brace.
  EXPECT_EQ(text,
            "{\n"
            "  \"version\": 1,\n"
            "  \"kdf\": {\n"
            "    \"m_cost\": 65536,\n"
            "    \"t_cost\": 3,\n"
            "    \"p_cost\": 1\n"
            "  },\n"
            "  \"pw_salt\": \"<salt>\",\n"
            "  \"pw_wrapped\": \"<sealed>\",\n"
            "  \"rc_salt\": \"<salt>\",\n"
            "  \"rc_wrapped\": \"<sealed>\",\n"
            "  \"created_at\": \"2025-12-06T05:46:40+00:00\"\n"
            "}");
  // Both salts pass the same pattern above, so this check is what shows that the pw and rc salts
  // are drawn separately.
  EXPECT_NE(vault->meta.pw_salt, vault->meta.rc_salt);
  // A successful write must leave no temporary file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "corvane.json.tmp"));
  struct stat info {};
  ASSERT_EQ(::stat((dir.path() / "corvane.json").c_str(), &info), 0);
  // Only the permission bits are compared: read and write for the owner, nothing for group or
  // others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(VaultFile, RewriteReplacesTheWholeFile) {
  TempDir dir;
  Meta longer = reference_meta();
  // The first write is longer than the second, so a second write that only overwrote the start of
  // the file would leave old text at the end and fail the comparison below.
  longer.created_at += "-and-more-text-than-the-second-write";
  ASSERT_TRUE(write_meta(dir.path(), longer).has_value());
  ASSERT_TRUE(write_meta(dir.path(), reference_meta()).has_value());
  EXPECT_EQ(testing::read_file_text(dir.path() / "corvane.json"), serialize_meta(reference_meta()));
  auto read = read_meta(dir.path());
  ASSERT_TRUE(read.has_value()) << read.error();
  // This also shows that the millisecond part of created_at survives a write followed by a read.
  EXPECT_EQ(*read, reference_meta());
}

// name becomes the suffix of each generated test's name through the lambda at the end of
// INSTANTIATE_TEST_SUITE_P.
struct ReadCase {
  const char* name;
  std::string text;
  std::string error;  // empty: reads as reference_meta(); else a part of the error
};

class VaultFileReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(VaultFileReads, AcceptsOrRefuses) {
  const ReadCase& row = GetParam();
  auto meta = parse_meta(row.text);
  if (row.error.empty()) {
    ASSERT_TRUE(meta.has_value()) << meta.error();
    EXPECT_EQ(*meta, reference_meta());
  } else {
    ASSERT_FALSE(meta.has_value());
    // The error only has to contain the row's text, so messages may add context such as the
    // position in the input.
    EXPECT_NE(meta.error().find(row.error), std::string::npos) << meta.error();
  }
}

// These are the five text members of reference_meta written as object members. Each row puts
// version and kdf in front of them in its own form.
const std::string kTail = "\"pw_salt\": \"" + kSalt1 + "\", \"pw_wrapped\": \"" + kSealed1 + "\", \"rc_salt\": \"" +
                          kSalt2 + "\", \"rc_wrapped\": \"" + kSealed2 +
                          "\", \"created_at\": \"2025-12-06T05:46:40.250+00:00\"";
// These are the same five values as bare array elements in member order. The seven-element form
// puts version and kdf ahead of them.
const std::string kArrayTail = "\"" + kSalt1 + "\", \"" + kSealed1 + "\", \"" + kSalt2 + "\", \"" + kSealed2 +
                               "\", \"2025-12-06T05:46:40.250+00:00\"";

// The rows show that members may come in any order, unknown members are ignored at both levels,
// the record may be a seven-element array and kdf a three-element one. Missing members, duplicate
// keys, wrong counts, negative, fractional or too-large numbers, non-text salts, and broken or
// trailing JSON are refused. SixElementArray cuts kArrayTail at its last comma, which drops
// created_at. 4294967296 is one past the largest unsigned 32-bit value.
INSTANTIATE_TEST_SUITE_P(
    Table, VaultFileReads,
    ::testing::Values(
        ReadCase{"AsWritten", serialize_meta(reference_meta()), ""},
        ReadCase{"Reordered",
                 "{" + kTail + ", \"kdf\": {\"p_cost\": 1, \"m_cost\": 65536, \"t_cost\": 3}, \"version\": 1}", ""},
        ReadCase{"ExtraMembers",
                 "{\"note\": {\"x\": [1, 2]}, \"version\": 1, \"kdf\": {\"m_cost\": 65536, \"t_cost\": 3, "
                 "\"p_cost\": 1, \"lanes_hint\": 9}, " +
                     kTail + ", \"later\": true}",
                 ""},
        ReadCase{"SevenElementArray", "[1, {\"m_cost\": 65536, \"t_cost\": 3, \"p_cost\": 1}, " + kArrayTail + "]", ""},
        ReadCase{"KdfAsArray", "{\"version\": 1, \"kdf\": [65536, 3, 1], " + kTail + "}", ""},
        ReadCase{"MissingRcWrapped",
                 "{\"version\": 1, \"kdf\": [65536, 3, 1], \"pw_salt\": \"" + kSalt1 + "\", \"pw_wrapped\": \"" +
                     kSealed1 + "\", \"rc_salt\": \"" + kSalt2 + "\", \"created_at\": \"x\"}",
                 "missing member `rc_wrapped`"},
        ReadCase{"MissingKdfMember", "{\"version\": 1, \"kdf\": {\"m_cost\": 65536, \"t_cost\": 3}, " + kTail + "}",
                 "missing member `p_cost`"},
        ReadCase{"DuplicateKey",
                 "{\"version\": 1, \"kdf\": [65536, 3, 1], " + kTail + ", \"pw_wrapped\": \"" + kSealed2 + "\"}",
                 "duplicate key `pw_wrapped`"},
        ReadCase{"DuplicateKeyInKdf",
                 "{\"version\": 1, \"kdf\": {\"m_cost\": 8, \"m_cost\": 65536, \"t_cost\": 3, \"p_cost\": 1}, " +
                     kTail + "}",
                 "duplicate key `m_cost`"},
        ReadCase{"SixElementArray", "[1, [65536, 3, 1], " + kArrayTail.substr(0, kArrayTail.rfind(',')) + "]",
                 "expected 7 elements, found 6"},
        ReadCase{"KdfOfTwoNumbers", "{\"version\": 1, \"kdf\": [65536, 3], " + kTail + "}",
                 "expected 3 elements, found 2"},
        ReadCase{"NegativeCost", "{\"version\": 1, \"kdf\": [65536, -3, 1], " + kTail + "}",
                 "`t_cost` must be an unsigned 32-bit integer"},
        ReadCase{"CostBeyond32Bits", "{\"version\": 1, \"kdf\": [4294967296, 3, 1], " + kTail + "}",
                 "`m_cost` must be an unsigned 32-bit integer"},
        ReadCase{"FractionalVersion", "{\"version\": 1.5, \"kdf\": [65536, 3, 1], " + kTail + "}",
                 "`version` must be an unsigned 32-bit integer"},
        ReadCase{"SaltNotText",
                 "{\"version\": 1, \"kdf\": [65536, 3, 1], " +
                     std::regex_replace(kTail, std::regex("\"pw_salt\": \"a+\""), "\"pw_salt\": 5") + "}",
                 "`pw_salt` must be a text"},
        ReadCase{"NotARecord", "\"corvane\"", "must be an object or an array"},
        ReadCase{"BrokenJson", "{\n  \"version\": 1,\n  \"kdf\": \n}", "line 4, column 1"},
        ReadCase{"TrailingText", serialize_meta(reference_meta()) + " x", "syntax error"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The version number is not checked against 1; 7 reads back unchanged.
TEST(VaultFile, AnyVersionNumberReads) {
  Meta later = reference_meta();
  later.version = 7;
  auto read = parse_meta(serialize_meta(later));
  ASSERT_TRUE(read.has_value()) << read.error();
  EXPECT_EQ(read->version, 7u);
}

// A missing file, a file that is not UTF-8 and a folder in its place all give the same message.
TEST(VaultFile, UnreadableFileIsNoLedger) {
  TempDir dir;
  EXPECT_EQ(read_meta(dir.path()).error(), "No ledger found");  // missing

  testing::write_file_text(dir.path() / "corvane.json", "{\"version\": \"\xFF\"}");
  EXPECT_EQ(read_meta(dir.path()).error(), "No ledger found");  // not UTF-8

  std::filesystem::remove(dir.path() / "corvane.json");
  std::filesystem::create_directory(dir.path() / "corvane.json");
  EXPECT_EQ(read_meta(dir.path()).error(), "No ledger found");  // a folder
}

TEST(VaultFile, FailedWriteKeepsThePreviousFile) {
  TempDir dir;
  ASSERT_TRUE(write_meta(dir.path(), reference_meta()).has_value());
  const std::string before = testing::read_file_text(dir.path() / "corvane.json");
  Meta other = reference_meta();
  other.pw_salt = kSalt2;

  // The temporary file cannot be created.
  std::filesystem::create_directory(dir.path() / "corvane.json.tmp");
  // A non-empty folder at the temporary path stops the write before the target is touched.
  std::filesystem::create_directory(dir.path() / "corvane.json.tmp" / "keep");
  auto blocked = write_meta(dir.path(), other);
  ASSERT_FALSE(blocked.has_value());
  EXPECT_FALSE(blocked.error().empty());
  EXPECT_EQ(testing::read_file_text(dir.path() / "corvane.json"), before);
  std::filesystem::remove_all(dir.path() / "corvane.json.tmp");

  // The rename fails (the vault path is a folder that is not empty): the
  // temporary copy stays behind, the target is untouched.
  TempDir second;
  std::filesystem::create_directories(second.path() / "corvane.json" / "keep");
  auto refused = write_meta(second.path(), other);
  ASSERT_FALSE(refused.has_value());
  EXPECT_FALSE(refused.error().empty());
  EXPECT_TRUE(std::filesystem::is_directory(second.path() / "corvane.json" / "keep"));
  // The temporary file holds the whole new text, so the write finished before the rename was
  // tried.
  EXPECT_EQ(testing::read_file_text(second.path() / "corvane.json.tmp"), serialize_meta(other));

  // No data folder at all.
  EXPECT_FALSE(write_meta(dir.path() / "missing", other).has_value());
}

}  // namespace
}  // namespace corvane
