// The bridge's texts as lists of words, in a JavaScriptCore context of their
// own: a reply's list reads back as its text, a message's list is wiped once
// read, and a list that does not hold what its length says carries nothing.
#include <gtest/gtest.h>

#include <string>

#include "shell/bridge_words.h"
#include "shell/gobject_ptr.h"

namespace corvane {
namespace {

class BridgeWords : public ::testing::Test {
 protected:
  // The value of `script`, a function of no arguments or of `argument`.
  GObjectPtr<JSCValue> run(const char* script, JSCValue* argument = nullptr) {
    auto function = GObjectPtr<JSCValue>::adopt(jsc_context_evaluate(context_.get(), script, -1));
    if (argument == nullptr) return GObjectPtr<JSCValue>::adopt(jsc_value_function_call(function.get(), G_TYPE_NONE));
    return GObjectPtr<JSCValue>::adopt(jsc_value_function_call(function.get(), JSC_TYPE_VALUE, argument, G_TYPE_NONE));
  }
  bool all_zero(JSCValue* list) { return jsc_value_to_boolean(run("(list) => list.every((word) => word === 0)", list).get()); }

  GObjectPtr<JSCContext> context_ = GObjectPtr<JSCContext>::adopt(jsc_context_new());
};

class BridgeWordsTexts : public BridgeWords, public ::testing::WithParamInterface<std::string> {};

TEST_P(BridgeWordsTexts, ReadBackAsTheirTextAndAreWipedOnceRead) {
  const std::string& text = GetParam();
  auto list = new_reply_words(context_.get(), text);
  ASSERT_TRUE(jsc_value_is_array(list.get()));
  {
    const MessageWords words(list.get());
    EXPECT_TRUE(words.is_words());
    EXPECT_EQ(words.text(), text);
  }
  EXPECT_TRUE(all_zero(list.get()));
}

// Every remainder of the text's length over four, UTF-8 of more than one
// byte, and a text at the limit.
INSTANTIATE_TEST_SUITE_P(Texts, BridgeWordsTexts,
                         ::testing::Values(std::string(), "a", "ab", "abc", "abcd", "{\"ok\":\"−₹50 L\"}",
                                           std::string(kBridgeWordsLimit, 'x')),
                         [](const auto& info) { return "length_" + std::to_string(info.param.size()); });

TEST_F(BridgeWords, ReadsTheLittleEndianWordsThePageWrites) {
  // "ok!" as bridge.js packs it: the length, then the bytes low first.
  auto list = run("() => [3, 0x6f | (0x6b << 8) | (0x21 << 16)]");
  const MessageWords words(list.get());
  EXPECT_EQ(words.text(), "ok!");
}

TEST_F(BridgeWords, WipeWordsZeroesAReplyOnceSent) {
  auto list = new_reply_words(context_.get(), "{\"ok\":\"a password\"}");
  ASSERT_FALSE(all_zero(list.get()));
  wipe_words(list.get());
  EXPECT_TRUE(all_zero(list.get()));
}

struct HostileList {
  const char* name;
  const char* script;
  bool is_words;
};

class BridgeWordsHostile : public BridgeWords, public ::testing::WithParamInterface<HostileList> {};

TEST_P(BridgeWordsHostile, CarryNoText) {
  auto message = run(GetParam().script);
  const MessageWords words(message.get());
  EXPECT_EQ(words.is_words(), GetParam().is_words);
  EXPECT_TRUE(words.text().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, BridgeWordsHostile,
    ::testing::Values(HostileList{"a_string", "() => 'text'", false},
                      HostileList{"an_object", "() => ({ 0: 5, length: 1 })", false},
                      HostileList{"no_words", "() => []", true},
                      HostileList{"a_length_past_the_words", "() => [5, 0x41414141]", true},
                      HostileList{"a_negative_length", "() => [-1, 0x41414141]", true},
                      HostileList{"more_words_than_a_text_at_the_limit", "() => [4, ...new Array(4097).fill(0x41414141)]", true},
                      HostileList{"words_that_are_not_numbers", "() => ['abcd']", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
