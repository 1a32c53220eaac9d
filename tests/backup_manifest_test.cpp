/*
 * Checks three pieces of the backup code: the manifest's text form, the rule for which archive
 * entry names count as restorable document blobs, and how the computer name is chosen from the
 * environment. Serializing is pinned to one exact pretty layout. Parsing is checked against that
 * layout, a reordered object, the seven-element array form and malformed texts that must give no
 * manifest. The computer-name fixture saves COMPUTERNAME and HOSTNAME before each test and puts
 * them back or unsets them afterwards, so each test may overwrite them freely.
 */
#include "backup/manifest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "backup/computer_name.h"
#include "backup/archive_unpacking.h"

namespace corvane {
namespace {

// Field order, as the serialized keys show: app_version, schema, created_at, computer, members,
// transactions, holdings.
const Manifest kManifest{"0.2.0", 9, "2026-12-15T10:00:00.250+00:00", "study-pc", 4, 120, 7};

TEST(Manifest, IsWrittenPrettyInKeyOrderWithoutFinalNewline) {
  EXPECT_EQ(serialize_manifest(kManifest),
            "{\n"
            "  \"app_version\": \"0.2.0\",\n"
            "  \"schema\": 9,\n"
            "  \"created_at\": \"2026-12-15T10:00:00.250+00:00\",\n"
            "  \"computer\": \"study-pc\",\n"
            "  \"members\": 4,\n"
            "  \"transactions\": 120,\n"
            "  \"holdings\": 7\n"
            "}");
}

struct ParseCase {
  std::string name;
  std::string text;
  std::optional<Manifest> expected;
};

class ManifestParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ManifestParseTest, ReadsBothFormsAndRefusesTheRest) {
  // EXPECT_EQ compares the optionals whole, so a case expecting std::nullopt passes only when
  // parsing refuses the text outright.
  EXPECT_EQ(parse_manifest(GetParam().text), GetParam().expected);
}

// A copy of kManifest that differs only in schema, so a case can show that the parsed schema value
// is kept as given, even when it is negative.
Manifest with_schema(std::int64_t schema) {
  Manifest manifest = kManifest;
  manifest.schema = schema;
  return manifest;
}

// Between them the cases show that key order is free, unknown keys are ignored, trailing
// whitespace is allowed, and any other trailing text, a repeated key, a short array or a quoted
// number is refused. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Texts, ManifestParseTest,
    ::testing::Values(
        ParseCase{"Written", serialize_manifest(kManifest), kManifest},
        ParseCase{"ReorderedWithExtraKey",
                  R"({"holdings":7,"extra":true,"transactions":120,"members":4,"computer":"study-pc",)"
                  R"("created_at":"2026-12-15T10:00:00.250+00:00","schema":9,"app_version":"0.2.0"})",
                  kManifest},
        ParseCase{"Array", R"(["0.2.0",9,"2026-12-15T10:00:00.250+00:00","study-pc",4,120,7])", kManifest},
        ParseCase{"NegativeSchema", R"(["0.2.0",-3,"2026-12-15T10:00:00.250+00:00","study-pc",4,120,7])",
                  with_schema(-3)},
        ParseCase{"TrailingSpace", serialize_manifest(kManifest) + " \n", kManifest},
        ParseCase{"TrailingText", serialize_manifest(kManifest) + "x", std::nullopt},
        ParseCase{"ShortArray", R"(["0.2.0",9,"x","y",4,120])", std::nullopt},
        ParseCase{"MissingKey",
                  R"({"app_version":"0.2.0","schema":9,"created_at":"x","computer":"y","members":4,"transactions":1})",
                  std::nullopt},
        ParseCase{"RepeatedKey",
                  R"({"app_version":"0.2.0","schema":9,"schema":10,"created_at":"x","computer":"y","members":4,)"
                  R"("transactions":1,"holdings":1})",
                  std::nullopt},
        ParseCase{"SchemaAsText", R"(["0.2.0","9","x","y",4,120,7])", std::nullopt},
        ParseCase{"NotJson", "manifest", std::nullopt}),
    [](const auto& info) { return info.param.name; });

struct BlobEntryCase {
  std::string name;
  bool restorable;
};

TEST(RestorableBlobEntry, OnlyPlainBlobNamesDirectlyUnderDocs) {
  // The accepted names are a stem of ASCII letters, digits or hyphens directly under docs/ and
  // ending in .bin. Underscores, spaces, a subfolder, "..", a leading slash, another extension or
  // another top folder are each refused, as is a non-ASCII byte.
  const BlobEntryCase cases[] = {
      {"docs/0f8e2c1a-9b7d-4c3e-8a6f-1234567890ab.bin", true},
      {"docs/ABC.bin", true},
      {"docs/.bin", true},  // four characters is the least the rule allows
      {"docs/bin", false},
      {"docs/a.bin", true},
      {"docs/a_b.bin", false},
      {"docs/a b.bin", false},
      {"docs/sub/a.bin", false},
      {"docs/../corvane.db.bin", false},
      {"docs/a.txt", false},
      {"other/a.bin", false},
      {"/docs/a.bin", false},
      {"docs/\xc3\xa9.bin", false},
  };
  // Streaming the name labels any failing case with the entry that broke.
  for (const auto& [name, restorable] : cases) EXPECT_EQ(is_restorable_blob_entry(name), restorable) << name;
}

class ComputerNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before each test, so the values seen when the test starts are the ones put back.
    save("COMPUTERNAME", computer_);
    save("HOSTNAME", host_);
  }
  void TearDown() override {
    restore("COMPUTERNAME", computer_);
    restore("HOSTNAME", host_);
  }

 private:
  static void save(const char* name, std::optional<std::string>& slot) {
    // The slot stays empty when the variable is unset, and restore then unsets it instead of
    // setting an empty value.
    if (const char* value = std::getenv(name)) slot = value;
  }
  static void restore(const char* name, const std::optional<std::string>& slot) {
    if (slot) {
      // The third argument of 1 lets setenv overwrite a value the test left behind.
      setenv(name, slot->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  std::optional<std::string> computer_, host_;
};

// COMPUTERNAME of only spaces counts as absent, and the HOSTNAME value is used with its
// surrounding spaces removed.
TEST_F(ComputerNameTest, BlankComputerNameFallsToTrimmedHostName) {
  setenv("COMPUTERNAME", "  ", 1);
  setenv("HOSTNAME", " family-mac ", 1);
  EXPECT_EQ(computer_name(), "family-mac");
}

// When both variables hold real names, COMPUTERNAME is chosen over HOSTNAME.
TEST_F(ComputerNameTest, ComputerNameWins) {
  setenv("COMPUTERNAME", "den", 1);
  setenv("HOSTNAME", "other", 1);
  EXPECT_EQ(computer_name(), "den");
}

// The system host name varies by machine, so only its shape is checked: non-empty and free of
// spaces, tabs and newlines.
TEST_F(ComputerNameTest, WithoutVariablesTheSystemHostNameIsUsed) {
  unsetenv("COMPUTERNAME");
  unsetenv("HOSTNAME");
  std::string name = computer_name();
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(name.find_first_of(" \t\n"), std::string::npos);
}

}  // namespace
}  // namespace corvane
