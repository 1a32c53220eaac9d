// The desktop app's command line: --automation and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/launch_options.h"
#include "support/case_name.h"

namespace corvane {
namespace {

// Lets each test pass its argument line as a braced list of C strings.
std::expected<LaunchOptions, std::string> read(std::vector<const char*> arguments) {
  return read_launch_options(arguments);
}

TEST(LaunchOptions, NoArgumentsIsANormalStart) {
  auto options = read({});
  ASSERT_TRUE(options);
  // With no arguments, read_launch_options succeeds and automation stays off.
  EXPECT_FALSE(options->automation);
}

TEST(LaunchOptions, AutomationFlag) {
  auto options = read({"--automation"});
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->automation);
}

class RefusedArguments : public ::testing::TestWithParam<std::vector<const char*>> {};

TEST_P(RefusedArguments, NameTheArgument) {
  auto options = read(GetParam());
  ASSERT_FALSE(options);
  // The message must name the refused argument, taken as the last one on the line. For
  // {"--automation", "--automation"} the repeat is what is refused, so a second copy of a known
  // flag counts as unknown.
  EXPECT_TRUE(options.error().starts_with("unknown argument: " + std::string(GetParam().back()))) << options.error();
}

// Refused lines: an unknown flag, the automation flag twice, the flag with a value attached, a
// display option, and a bare file name.
INSTANTIATE_TEST_SUITE_P(Lines, RefusedArguments,
                         ::testing::Values(std::vector<const char*>{"--data-dir"},
                                           std::vector<const char*>{"--automation", "--automation"},
                                           std::vector<const char*>{"--automation=1"},
                                           std::vector<const char*>{"--display=:1"},
                                           std::vector<const char*>{"file.zip"}),
                         [](const auto& info) {
                           std::string line;
                           // Joins the arguments with trailing spaces into one text, which
                           // case_name turns into the instance's label.
                           for (const char* argument : info.param) line += std::string(argument) + " ";
                           return testing::case_name(line);
                         });

}  // namespace
}  // namespace corvane
