// The embedded page: request paths, the index fallback, content types, and
// that everything the built page refers to was embedded.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "shell/page_files.h"

namespace corvane {
namespace {

struct PathCase {
  const char* name;
  const char* request;
  const char* served;
};

class ServedPageFile : public ::testing::TestWithParam<PathCase> {};

TEST_P(ServedPageFile, MapsThePath) { EXPECT_EQ(served_page_file(GetParam().request).path, GetParam().served); }

INSTANTIATE_TEST_SUITE_P(
    Paths, ServedPageFile,
    ::testing::Values(PathCase{"root", "/", "/index.html"}, PathCase{"index", "/index.html", "/index.html"},
                      PathCase{"script", "/assets/index.js", "/assets/index.js"},
                      PathCase{"worker", "/assets/pdf.worker.min.mjs", "/assets/pdf.worker.min.mjs"},
                      PathCase{"route", "/investments/12-3", "/index.html"},
                      PathCase{"missing_asset", "/assets/nope.js", "/index.html"},
                      PathCase{"folder_of_files", "/assets", "/index.html"},
                      PathCase{"without_leading_slash", "assets/index.js", "/index.html"},
                      PathCase{"climbing_out", "/../CMakeLists.txt", "/index.html"}, PathCase{"empty", "", "/index.html"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MimeType, FollowsTheExtension) {
  EXPECT_EQ(mime_type_for("/index.html"), "text/html; charset=utf-8");
  EXPECT_EQ(mime_type_for("/assets/index.js"), "text/javascript; charset=utf-8");
  EXPECT_EQ(mime_type_for("/assets/pdf.worker.min.mjs"), "text/javascript; charset=utf-8");
  EXPECT_EQ(mime_type_for("/assets/index.css"), "text/css; charset=utf-8");
  EXPECT_EQ(mime_type_for("/assets/geist-latin-wght-normal.woff2"), "font/woff2");
  EXPECT_EQ(mime_type_for("/assets/favicon.svg"), "image/svg+xml");
  EXPECT_EQ(mime_type_for("/assets/LICENSE"), "application/octet-stream");
}

std::string text_of(std::string_view path) { return std::string(served_page_file(path).text()); }

// Every "/assets/..." the built index and stylesheet name must be a file of
// its own; a file the page build added but the embed list lacks would
// otherwise come back as index.html.
TEST(EmbeddedPage, HoldsEverythingThePageRefersTo) {
  std::set<std::string> referenced;
  const std::regex asset_url(R"((/assets/[A-Za-z0-9._-]+))");
  for (const char* source : {"/index.html", "/assets/index.css"}) {
    const std::string text = text_of(source);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), asset_url); it != std::sregex_iterator(); ++it) {
      referenced.insert((*it)[1]);
    }
  }
  EXPECT_TRUE(referenced.contains("/assets/index.js"));
  EXPECT_TRUE(referenced.contains("/assets/index.css"));
  EXPECT_TRUE(referenced.contains("/assets/favicon.svg"));
  for (const std::string& path : referenced) EXPECT_EQ(served_page_file(path).path, path) << path << " is not embedded";
}

TEST(EmbeddedPage, FilesAreWhole) {
  for (const EmbeddedFile& file : page_files()) EXPECT_FALSE(file.bytes.empty()) << file.path;
  EXPECT_TRUE(text_of("/index.html").starts_with("<!doctype html>"));
  EXPECT_NE(text_of("/index.html").find("<div id=\"root\"></div>"), std::string::npos);
  // woff2 files start with the signature "wOF2".
  EXPECT_EQ(text_of("/assets/geist-latin-wght-normal.woff2").substr(0, 4), "wOF2");
}

}  // namespace
}  // namespace corvane
