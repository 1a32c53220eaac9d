// The development host's command line.
#include <gtest/gtest.h>

#include <vector>

#include "devhost_options.h"

namespace corvane::devhost {
namespace {

// The arguments start at the first flag; there is no program name in front of them.
std::expected<DevhostOptions, std::string> read(std::vector<const char*> arguments) {
  return read_devhost_options(arguments);
}

TEST(DevhostOptions, ReadsEveryFlag) {
  // --endpoint may repeat, each time as NAME=URL.
  auto options = read({"--data-dir", "/tmp/data", "--port", "4173", "--endpoint", "chart=http://127.0.0.1:9001/",
                       "--endpoint", "google_token=http://127.0.0.1:9002"});
  ASSERT_TRUE(options) << options.error();
  EXPECT_EQ(options->data_dir, "/tmp/data");
  EXPECT_EQ(options->port, 4173);
  // The trailing slash given on the command line is dropped.
  EXPECT_EQ(options->endpoints.chart, "http://127.0.0.1:9001");
  EXPECT_EQ(options->endpoints.google_token, "http://127.0.0.1:9002");
  // Endpoints not named on the command line keep the Endpoints defaults.
  EXPECT_EQ(options->endpoints.drive_api, Endpoints{}.drive_api);
  // No --page-dir leaves the page folder empty.
  EXPECT_TRUE(options->page_dir.empty());
}

TEST(DevhostOptions, ReadsAPageFolderAsAbsolute) {
  auto options = read({"--data-dir", "/tmp/data", "--page-dir", "page-build"});
  ASSERT_TRUE(options) << options.error();
  // A relative page folder is made absolute and keeps its last name.
  EXPECT_TRUE(options->page_dir.is_absolute());
  EXPECT_EQ(options->page_dir.filename(), "page-build");
}

TEST(DevhostOptions, DefaultsToAnyFreePortAndAnAbsoluteFolder) {
  auto options = read({"--data-dir", "relative/data"});
  ASSERT_TRUE(options);
  // Port 0 means any free port, as bind(0) is used in the server tests.
  EXPECT_EQ(options->port, 0);
  EXPECT_TRUE(options->data_dir.is_absolute());
  EXPECT_EQ(options->data_dir.filename(), "data");
}

// A refused command line and the exact error text it must produce.
struct RefusedCase {
  const char* name;
  std::vector<const char*> arguments;
  const char* error;
};

class RefusedDevhostOptions : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedDevhostOptions, NameTheProblem) {
  auto options = read(GetParam().arguments);
  ASSERT_FALSE(options);
  EXPECT_EQ(options.error(), GetParam().error);
}

// A missing flag value, an empty folder and an unknown flag are each named. The port must be
// digits within 0 to 65535, so trailing letters, 65536 and -1 all fail. An endpoint needs a known
// name and text on both sides of '='.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedDevhostOptions,
    ::testing::Values(RefusedCase{"no_data_dir", {}, "--data-dir is required"},
                      RefusedCase{"value_missing", {"--data-dir"}, "--data-dir needs a value"},
                      RefusedCase{"empty_data_dir", {"--data-dir", ""}, "--data-dir needs a folder"},
                      RefusedCase{"empty_page_dir", {"--data-dir", "d", "--page-dir", ""}, "--page-dir needs a folder"},
                      RefusedCase{"unknown_flag", {"--data-dir", "d", "--host", "0.0.0.0"}, "unknown argument: --host"},
                      RefusedCase{"port_not_number", {"--data-dir", "d", "--port", "80a"}, "invalid port: 80a"},
                      RefusedCase{"port_too_large", {"--data-dir", "d", "--port", "65536"}, "invalid port: 65536"},
                      RefusedCase{"port_negative", {"--data-dir", "d", "--port", "-1"}, "invalid port: -1"},
                      RefusedCase{"endpoint_unknown", {"--data-dir", "d", "--endpoint", "yahoo=http://x"},
                                  "unknown endpoint name: yahoo"},
                      RefusedCase{"endpoint_without_url", {"--data-dir", "d", "--endpoint", "chart="},
                                  "invalid endpoint (NAME=URL): chart="},
                      RefusedCase{"endpoint_without_name", {"--data-dir", "d", "--endpoint", "=http://x"},
                                  "invalid endpoint (NAME=URL): =http://x"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::devhost
