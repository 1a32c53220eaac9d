/*
 * Checks that clear_inspector_environment unsets the WebKit inspector variables and no others. It
 * sets five variables, clears, then reads each back.
 */
#include "shell/inspector_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace corvane {
namespace {

TEST(InspectorEnvironment, EveryInspectorVariableGoesAndNothingElse) {
  ::setenv("WEBKIT_INSPECTOR_SERVER", "127.0.0.1:9222", 1);
  ::setenv("WEBKIT_INSPECTOR_HTTP_SERVER", "127.0.0.1:9223", 1);
  ::setenv("WEBKIT_INSPECTOR_PIPE", "", 1);
  ::setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
  ::setenv("NOT_WEBKIT_INSPECTOR_SERVER", "kept", 1);

  clear_inspector_environment();

  EXPECT_EQ(std::getenv("WEBKIT_INSPECTOR_SERVER"), nullptr);
  EXPECT_EQ(std::getenv("WEBKIT_INSPECTOR_HTTP_SERVER"), nullptr);
  // Set to an empty string, it must still be removed, not left empty.
  EXPECT_EQ(std::getenv("WEBKIT_INSPECTOR_PIPE"), nullptr);
  // A WEBKIT_ variable outside the inspector ones and a name that only ends in an inspector name
  // both survive.
  EXPECT_STREQ(std::getenv("WEBKIT_DISABLE_COMPOSITING_MODE"), "1");
  EXPECT_STREQ(std::getenv("NOT_WEBKIT_INSPECTOR_SERVER"), "kept");
}

}  // namespace
}  // namespace corvane
