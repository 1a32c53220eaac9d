// The development host serving a page build from a folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "folder_page.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace corvane::devhost {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::write_file_text;

// Builds temp/page with index.html and assets/index.js, and puts secret.txt beside the page
// folder, outside it, for the escape cases.
class FolderPage : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(page() / "assets");
    write_file_text(page() / "index.html", "<html>index</html>");
    write_file_text(page() / "assets" / "index.js", "console.log(1)");
    write_file_text(temp_.path() / "secret.txt", "outside");
  }
  fs::path page() const { return temp_.path() / "page"; }

  TempDir temp_;
};

// One request path, the path expected to be served for it, and that file's body.
struct ServedCase {
  const char* name;
  const char* url_path;
  const char* served_path;
  const char* body;
};

class FolderPageServes : public FolderPage, public ::testing::WithParamInterface<ServedCase> {};

// read_folder_page_file answers the path it actually served together with its body.
TEST_P(FolderPageServes, TheFileOrIndex) {
  auto file = read_folder_page_file(page(), GetParam().url_path);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->path, GetParam().served_path);
  EXPECT_EQ(file->body, GetParam().body);
}

// A path naming a file inside the folder is served as itself. The root, an app route, a folder, or
// a path climbing out with .. all fall back to /index.html.
INSTANTIATE_TEST_SUITE_P(
    Paths, FolderPageServes,
    ::testing::Values(ServedCase{"script", "/assets/index.js", "/assets/index.js", "console.log(1)"},
                      ServedCase{"index", "/index.html", "/index.html", "<html>index</html>"},
                      ServedCase{"root", "/", "/index.html", "<html>index</html>"},
                      ServedCase{"route", "/investments/3-1", "/index.html", "<html>index</html>"},
                      ServedCase{"folder", "/assets", "/index.html", "<html>index</html>"},
                      ServedCase{"dot_dot", "/../secret.txt", "/index.html", "<html>index</html>"},
                      ServedCase{"nested_dot_dot", "/assets/../../secret.txt", "/index.html", "<html>index</html>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderPage, NeverFollowsALinkOutOfTheFolder) {
  // The link sits inside the folder but points at the file outside it.
  fs::create_symlink(temp_.path() / "secret.txt", page() / "leak.txt");
  auto file = read_folder_page_file(page(), "/leak.txt");
  ASSERT_TRUE(file);
  // The link is answered with the index, not with the linked file.
  EXPECT_EQ(file->path, "/index.html");
}

// Without index.html, or without the folder at all, nothing is answered, even for a path that
// would name a file.
TEST_F(FolderPage, AnswersNothingWithoutIndex) {
  fs::remove(page() / "index.html");
  EXPECT_FALSE(read_folder_page_file(page(), "/"));
  EXPECT_FALSE(read_folder_page_file(temp_.path() / "missing", "/assets/index.js"));
}

}  // namespace
}  // namespace corvane::devhost
