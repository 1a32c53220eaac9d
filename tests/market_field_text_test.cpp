/*
 * Checks the text helpers that the market readers build on. read_decimal accepts only plain signed
 * decimals that fit in a double. text_lines and split_text cut text into views and keep empty
 * pieces. trim strips white space at both ends only.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "providers/field_text.h"

namespace corvane {
namespace {

struct DecimalCase {
  const char* label;
  std::string text;
  std::optional<double> value;
};

class Decimal : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(Decimal, ReadsPlainDecimalsOnly) { EXPECT_EQ(read_decimal(GetParam().text), GetParam().value); }

// Accepted: an optional sign, digits, and at most one point, which may lead or trail. Refused:
// exponents, inf and nan, digit grouping, padding, a bare sign or point, empty text, and a
// 401-digit integer that exceeds the double range.
INSTANTIATE_TEST_SUITE_P(
    Texts, Decimal,
    ::testing::Values(DecimalCase{"nav", "123.4567", 123.4567}, DecimalCase{"integer", "10", 10.0},
                      DecimalCase{"negative", "-0.5", -0.5}, DecimalCase{"plus_sign", "+2.25", 2.25},
                      DecimalCase{"leading_point", ".5", 0.5}, DecimalCase{"trailing_point", "7.", 7.0},
                      DecimalCase{"not_available", "N.A.", std::nullopt},
                      DecimalCase{"exponent", "1e5", std::nullopt}, DecimalCase{"infinity", "inf", std::nullopt},
                      DecimalCase{"nan", "nan", std::nullopt}, DecimalCase{"two_points", "1.2.3", std::nullopt},
                      DecimalCase{"grouped", "1,234.5", std::nullopt}, DecimalCase{"sign_only", "-", std::nullopt},
                      DecimalCase{"point_only", ".", std::nullopt}, DecimalCase{"padded", " 1.5", std::nullopt},
                      DecimalCase{"empty", "", std::nullopt},
                      DecimalCase{"beyond_double", "1" + std::string(400, '0'), std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// Lines split on '\n', and a '\r' right before it is dropped. A lone '\r' stays inside the line.
// Empty text still gives one empty line.
TEST(TextLines, DropsCarriageReturnsBeforeLineEnds) {
  EXPECT_EQ(text_lines("a\r\nb\n\r\nc"), (std::vector<std::string_view>{"a", "b", "", "c"}));
  EXPECT_EQ(text_lines("a\rb"), (std::vector<std::string_view>{"a\rb"}));
  EXPECT_EQ(text_lines(""), (std::vector<std::string_view>{""}));
}

TEST(SplitText, KeepsEmptyPieces) {
  // Four separators give five pieces, with empty ones at both ends and between the doubled ';'.
  EXPECT_EQ(split_text(";a;;b;", ';'), (std::vector<std::string_view>{"", "a", "", "b", ""}));
}

TEST(Trim, RemovesOnlyOuterWhiteSpace) {
  EXPECT_EQ(trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(trim("   "), "");
}

}  // namespace
}  // namespace corvane
