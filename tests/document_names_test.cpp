/*
 * Checks the name helpers that the document commands rely on: finding a MIME type from a file
 * name, checking the blob id format, and taking a path's last component. The MIME cases show that
 * only the text after the last dot of the part after the last slash decides the type, matched
 * without regard to case. A name whose only dot leads, trails or sits in a folder falls back to
 * application/octet-stream, as does an unknown extension.
 */
#include "documents/document_names.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

// One row of the MIME table; name becomes the test's suffix through the naming lambda below, so
// each name must be unique and made of letters, digits or underscores.
struct MimeCase {
  std::string name;
  std::string file_name;
  std::string mime;
};

class MimeTypeTest : public ::testing::TestWithParam<MimeCase> {};

TEST_P(MimeTypeTest, FollowsTheLastDotOfTheLastComponent) {
  EXPECT_EQ(lookup_mime_type(GetParam().file_name), GetParam().mime);
}

// Each case runs FollowsTheLastDotOfTheLastComponent once, e.g. archive.tar.pdf ends in pdf so the
// tar before it is ignored, while my.folder/file has no dot after its slash.
INSTANTIATE_TEST_SUITE_P(
    Names, MimeTypeTest,
    ::testing::Values(MimeCase{"UpperCasePdf", "scan.PDF", "application/pdf"},
                      MimeCase{"Jpeg", "photo.jpeg", "image/jpeg"},
                      MimeCase{"Jpg", "photo.JPG", "image/jpeg"},
                      MimeCase{"Heic", "IMG_1.heic", "image/heic"},
                      MimeCase{"Docx", "will.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
                      MimeCase{"Xlsx", "fd.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
                      MimeCase{"LastDotCounts", "archive.tar.pdf", "application/pdf"},
                      MimeCase{"OnlyLeadingDot", ".pdf", "application/octet-stream"},
                      MimeCase{"EndsInDot", "scan.pdf.", "application/octet-stream"},
                      MimeCase{"DotDot", "..", "application/octet-stream"},
                      MimeCase{"NoDot", "README", "application/octet-stream"},
                      MimeCase{"Unknown", "data.csv", "application/octet-stream"},
                      MimeCase{"DotInFolderOnly", "my.folder/file", "application/octet-stream"},
                      MimeCase{"PathGiven", "/home/a/Tax.Txt", "text/plain"},
                      MimeCase{"InvalidUtf8Extension", "x.\xff", "application/octet-stream"}),
    [](const auto& info) { return info.param.name; });

TEST(BlobId, AcceptsOnlyHexDigitsAndDashes) {
  EXPECT_TRUE(is_valid_blob_id("0f8e2c1a-9b7d-4c3e-8a6f-1234567890ab"));
  EXPECT_TRUE(is_valid_blob_id("ABCDEF-0123"));
  // The bad ids include the path pieces ../, / and \\, a lone .., a dot, a space and a trailing
  // newline, and the empty id; each is streamed into its failure message so a failing case is
  // named.
  for (std::string bad : {"", "../x", "a/b", "a.b", "abc g", "abc\\def", "..", "abc\n"}) {
    EXPECT_FALSE(is_valid_blob_id(bad)) << bad;
  }
}

// A backslash is kept as an ordinary character, and a path that ends in a slash or is empty yields
// nullopt rather than an empty string.
TEST(LastPathComponent, OnlySlashSeparates) {
  EXPECT_EQ(last_path_component("a/b\\c.pdf"), "b\\c.pdf");
  EXPECT_EQ(last_path_component("plain.txt"), "plain.txt");
  EXPECT_EQ(last_path_component("folder/"), std::nullopt);
  EXPECT_EQ(last_path_component(""), std::nullopt);
}

}  // namespace
}  // namespace corvane
