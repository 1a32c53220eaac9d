/*
 * Checks app_page_call, which hands back the rest of a page message only when the page URI lies
 * under the app origin with a path after it and the message starts with the exact 64-character
 * window key. The table covers keys that are missing, wrong or cut short, and pages on other
 * hosts, look-alike hosts, the bare origin, web sites, a blank page and no page. The last test
 * checks new_bridge_key and script_with_key.
 */
#include "shell/app_page_calls.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace corvane {
namespace {

constexpr const char* kOrigin = "corvane://app";
const std::string kKey(64, 'a');
const std::string kCall = R"({"kind":"invoke","cmd":"vault_status","args":{}})";

struct CallCase {
  const char* name;
  std::string page_uri;
  std::string message;
  bool taken;
};

class AppPageCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(AppPageCall, TakesOnlyTheAppPagesKeyedMessages) {
  const CallCase& row = GetParam();
  auto call = app_page_call(row.page_uri, kOrigin, kKey, row.message);
  if (row.taken) {
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(*call, kCall);
  } else {
    EXPECT_FALSE(call.has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppPageCall,
    ::testing::Values(CallCase{"KeyedFromTheAppPage", "corvane://app/settings", kKey + kCall, true},
                      CallCase{"WithoutTheKey", "corvane://app/", kCall, false},
                      CallCase{"WithAnotherKey", "corvane://app/", std::string(64, 'b') + kCall, false},
                      CallCase{"KeyCutShort", "corvane://app/", kKey.substr(0, 63), false},
                      CallCase{"Empty", "corvane://app/", "", false},
                      CallCase{"AnotherHost", "corvane://apps/", kKey + kCall, false},
                      CallCase{"AHostThatStartsTheSame", "corvane://app.example/", kKey + kCall, false},
                      CallCase{"TheOriginWithoutAPath", "corvane://app", kKey + kCall, false},
                      CallCase{"AWebSite", "https://example.com/", kKey + kCall, false},
                      CallCase{"ABlankPage", "about:blank", kKey + kCall, false},
                      CallCase{"NoPageYet", "", kKey + kCall, false}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return std::string(info.param.name); });

TEST(AppPageCall, AnEmptyKeyTakesNothing) {
  EXPECT_FALSE(app_page_call("corvane://app/", kOrigin, "", kCall).has_value());
}

TEST(BridgeKey, EachWindowGetsAFreshKeyInEveryPlaceTheScriptNamesIt) {
  const std::string first = new_bridge_key();
  // A key is 64 lowercase hex digits, and a second call gives a different one.
  EXPECT_EQ(first.size(), 64u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
  EXPECT_NE(new_bridge_key(), first);
  // Each placeholder is replaced once and the inserted key is not scanned again, so a key that
  // itself holds the placeholder stays as given.
  EXPECT_EQ(script_with_key("a @BRIDGE_KEY@ b @BRIDGE_KEY@", "k@BRIDGE_KEY@"), "a k@BRIDGE_KEY@ b k@BRIDGE_KEY@");
}

}  // namespace
}  // namespace corvane
