// Dialog options from the page, and the file patterns of their filters.
#include <gtest/gtest.h>

#include "shell/dialog_request.h"
#include "support/case_name.h"

namespace corvane {
namespace {

// The leading dot of ".ZIP" is dropped while its letter case is kept, as the expected {"zip",
// "ZIP"} shows. Only the first of the two filters is checked field by field.
TEST(ReadDialogRequest, ReadsEveryOption) {
  auto request = read_dialog_request(DialogKind::save, nlohmann::json::parse(R"({
    "title": "Save backup", "defaultPath": "corvane-backup.zip",
    "filters": [{"name": "Backup", "extensions": ["zip", ".ZIP"]}, {"name": "All", "extensions": ["*"]}]})"));
  // On failure the error text is streamed, so a refused request shows its reason in the test
  // output.
  ASSERT_TRUE(request) << request.error();
  EXPECT_EQ(request->kind, DialogKind::save);
  EXPECT_EQ(request->title, "Save backup");
  EXPECT_EQ(request->default_path, "corvane-backup.zip");
  ASSERT_EQ(request->filters.size(), 2u);
  EXPECT_EQ(request->filters[0].name, "Backup");
  EXPECT_EQ(request->filters[0].extensions, (std::vector<std::string>{"zip", "ZIP"}));
}

TEST(ReadDialogRequest, AbsentAndNullOptionsAreDefaults) {
  // JSON null for the whole options, an empty object, and an object whose every option is null
  // must all read the same. "multiple" is given here but not checked.
  for (const char* text : {"null", "{}", R"({"title":null,"defaultPath":null,"filters":null,"multiple":false})"}) {
    auto request = read_dialog_request(DialogKind::open, nlohmann::json::parse(text));
    ASSERT_TRUE(request) << text;
    // title and default_path test as false when unset, which is distinct from holding an empty
    // string.
    EXPECT_FALSE(request->title) << text;
    EXPECT_FALSE(request->default_path) << text;
    EXPECT_TRUE(request->filters.empty()) << text;
  }
}

class BadDialogOptions : public ::testing::TestWithParam<const char*> {};

TEST_P(BadDialogOptions, AreRefused) {
  // The kind is fixed to open, so only the options decide whether the request is refused.
  auto request = read_dialog_request(DialogKind::open, nlohmann::json::parse(GetParam()));
  ASSERT_FALSE(request);
  // Only the shared prefix is checked, and the full message is streamed if it differs.
  EXPECT_TRUE(request.error().starts_with("invalid dialog options: ")) << request.error();
}

// Refused options: a non-object, a wrong type for title, defaultPath or filters, a filter without
// its name or its extensions, and an extension that is not a string.
INSTANTIATE_TEST_SUITE_P(Options, BadDialogOptions,
                         ::testing::Values(R"("x")", R"({"title":5})", R"({"defaultPath":[]})", R"({"filters":{}})",
                                           R"({"filters":[{"extensions":["pdf"]}]})",
                                           R"({"filters":[{"name":"PDF"}]})",
                                           R"({"filters":[{"name":"PDF","extensions":[1]}]})"),
                         [](const auto& info) { return testing::case_name(info.param); });

TEST(FilterPatterns, MatchAnyLetterCase) {
  // Each letter becomes a bracket class of its lower and upper form, so "pdf" also matches
  // "report.PDF". Each extension gives one pattern, in the order given.
  EXPECT_EQ(filter_patterns({"PDF", {"pdf"}}), std::vector<std::string>{"*.[pP][dD][fF]"});
  EXPECT_EQ(filter_patterns({"Sheets", {"xlsx", "csv"}}),
            (std::vector<std::string>{"*.[xX][lL][sS][xX]", "*.[cC][sS][vV]"}));
}

TEST(FilterPatterns, KeepDigitsAndEscapeGlobCharacters) {
  // Digits have no case and stay bare. A glob character such as '?' is bracketed so it matches
  // only itself. A lone "*" gives "*" with no "*." prefix, and no extensions give no patterns.
  EXPECT_EQ(filter_patterns({"7z", {"7z"}}), std::vector<std::string>{"*.7[zZ]"});
  EXPECT_EQ(filter_patterns({"odd", {"a?"}}), std::vector<std::string>{"*.[aA][?]"});
  EXPECT_EQ(filter_patterns({"All", {"*"}}), std::vector<std::string>{"*"});
  EXPECT_TRUE(filter_patterns({"none", {}}).empty());
}

}  // namespace
}  // namespace corvane
