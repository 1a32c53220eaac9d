// Reading a list of bytes straight from its JSON text, and leaving every
// other list to the JSON reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/byte_list_text.h"

namespace corvane {
namespace {

// Each case is one gtest instance; `name` becomes the instance's label, so it must be a unique
// identifier. `bytes` holding nullopt means the reader must decline the whole text, not return
// part of it.
struct ByteListTextCase {
  const char* name;
  // The text after the list's '['.
  std::string text;
  // The bytes read, or none when the text is left to the JSON reader.
  std::optional<std::vector<std::uint8_t>> bytes;
};

class ReadByteListText : public ::testing::TestWithParam<ByteListTextCase> {};

TEST_P(ReadByteListText, ReadsPlainBytesOnly) {
  auto list = read_byte_list_text(GetParam().text);
  // Both sides must agree on whether a list was read. A case expecting nullopt fails here if the
  // reader accepts anything, even an empty list.
  ASSERT_EQ(list.has_value(), GetParam().bytes.has_value());
  // A declined text has nothing more to check, and returning early keeps the dereferences below
  // off an empty optional.
  if (!list) return;
  EXPECT_EQ(list->bytes, *GetParam().bytes);
  // It stops at the closing bracket, and the reader goes on from there.
  ASSERT_LT(list->close, GetParam().text.size());
  // Every accepted case ends in "]}}", so `close` must be the index of that ']'. For "0]}}" close
  // is 1 and substr(1) is "]}}"; for " \n]}}" close is 2. The ASSERT_LT above keeps the substr
  // start inside the text.
  EXPECT_EQ(GetParam().text.substr(list->close), "]}}");
}

using Bytes = std::vector<std::uint8_t>;

// Accepted texts hold only plain decimal integers from 0 to 255 with no leading zero, split by
// commas and JSON whitespace. A sign (even on zero), a fraction, an exponent in either case, a
// string, a boolean, a nested list or object, a stray or missing comma, or a text that stops
// before ']' must all give nullopt.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadByteListText,
    ::testing::Values(ByteListTextCase{"empty", "]}}", Bytes{}},
                      ByteListTextCase{"empty_with_space", " \n]}}", Bytes{}},
                      ByteListTextCase{"zero", "0]}}", Bytes{0}}, ByteListTextCase{"largest", "255]}}", Bytes{255}},
                      ByteListTextCase{"several", "0,9,10,99,100,255]}}", Bytes{0, 9, 10, 99, 100, 255}},
                      ByteListTextCase{"json_whitespace", " 1 ,\n2\t,\r\n3 \n]}}", Bytes{1, 2, 3}},
                      ByteListTextCase{"too_large", "1,256]}}", std::nullopt},
                      ByteListTextCase{"four_digits", "1000]}}", std::nullopt},
                      ByteListTextCase{"negative", "-1]}}", std::nullopt},
                      ByteListTextCase{"negative_zero", "-0]}}", std::nullopt},
                      ByteListTextCase{"leading_zero", "01]}}", std::nullopt},
                      ByteListTextCase{"fraction", "1.5]}}", std::nullopt},
                      ByteListTextCase{"exponent", "1e2]}}", std::nullopt},
                      ByteListTextCase{"capital_exponent", "1E2]}}", std::nullopt},
                      ByteListTextCase{"text", R"(7,"8"]}})", std::nullopt},
                      ByteListTextCase{"boolean", "7,true]}}", std::nullopt},
                      ByteListTextCase{"nested", "1,[2],3]}}", std::nullopt},
                      ByteListTextCase{"object", R"(1,{"a":2}]}})", std::nullopt},
                      ByteListTextCase{"trailing_comma", "1,2,]}}", std::nullopt},
                      ByteListTextCase{"leading_comma", ",1]}}", std::nullopt},
                      ByteListTextCase{"missing_comma", "1 2]}}", std::nullopt},
                      ByteListTextCase{"truncated_after_number", "1,2", std::nullopt},
                      ByteListTextCase{"truncated_after_comma", "1,", std::nullopt},
                      ByteListTextCase{"nothing", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
