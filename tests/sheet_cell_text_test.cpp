// How typed cells become answer texts, and which number formats make dates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "sheets/cell_text.h"
#include "sheets/date_styles.h"

namespace corvane::sheets {
namespace {

// One row of the CellText table: a display name, a typed cell value and the exact text cell_text
// must give. The name also becomes the gtest case name through the lambda at the end of the
// instantiation, so each name must be unique and use only letters, digits and underscores.
struct TextCase {
  std::string name;
  CellValue value;
  std::string text;
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes. gtest
// finds this overload by argument-dependent lookup, so it has to stay in the same namespace as
// TextCase.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class CellText : public ::testing::TestWithParam<TextCase> {};

// The whole string is compared, so trimming, digit count and any exponent all matter. For example,
// 1e15 must come out as sixteen digits with no exponent, and 0.1 + 0.2 must give the 17
// significant digits that read back as the same double, where "0.3" would not.
TEST_P(CellText, IsTheAnswerText) { EXPECT_EQ(cell_text(GetParam().value), GetParam().text); }

// The int64 case lies past 2^53, so it stays exact only if integers are not routed through double.
// Infinity, NaN and CellError all give empty text. An ISO date-time is cut to its date part, while
// a text shorter than a date, such as "2023", is returned unchanged. DateSerial 45000 gives the
// same 2023-03-15 as the DateSerialText table.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CellText,
    ::testing::Values(
        TextCase{"WholeNumber", std::int64_t{1234}, "1234"},
        TextCase{"NegativeWholeNumber", std::int64_t{-9'007'199'254'740'993}, "-9007199254740993"},
        TextCase{"WholeValuedDouble", 1234.0, "1234"},
        TextCase{"Fraction", 1234.5, "1234.5"},
        TextCase{"MinusZero", -0.0, "0"},
        TextCase{"JustBelowTenToTheFifteen", 999'999'999'999'999.0, "999999999999999"},
        TextCase{"TenToTheFifteen", 1e15, "1000000000000000"},
        TextCase{"LargeWithoutExponent", 1.5e20, "150000000000000000000"},
        TextCase{"LargeShortestDigits", 1e23, "100000000000000000000000"},
        TextCase{"LargeManyDigits", 123456789012345680000.0, "123456789012345680000"},
        TextCase{"SmallestSubnormal", 5e-324, "0." + std::string(323, '0') + "5"},
        TextCase{"DigitsAroundThePoint", -98765.4321, "-98765.4321"},
        TextCase{"ShortestDecimal", 0.1, "0.1"},
        TextCase{"ShortestThatReadsBack", 0.1 + 0.2, "0.30000000000000004"},
        TextCase{"SmallWithoutExponent", 1e-7, "0.0000001"},
        TextCase{"NegativeFraction", -0.25, "-0.25"},
        TextCase{"Infinity", std::numeric_limits<double>::infinity(), ""},
        TextCase{"NotANumber", std::nan(""), ""},
        TextCase{"TextTrimmed", std::string(" \t padded \t"), "padded"},
        TextCase{"TextTrimmedOfUnicodeSpace", std::string("\u00a0\u3000₹ 500\u2003\u202f"), "₹ 500"},
        TextCase{"TextInnerSpaceKept", std::string("a  b\nc"), "a  b\nc"},
        TextCase{"OnlySpaces", std::string(" \u00a0 "), ""},
        TextCase{"InvalidUtf8Replaced", std::string("a\xff" "b"), "a\uFFFDb"},
        TextCase{"True", true, "true"},
        TextCase{"False", false, "false"},
        TextCase{"Error", CellError{}, ""},
        TextCase{"IsoDateTime", IsoDateTime{"2023-03-15T10:30:00"}, "2023-03-15"},
        TextCase{"IsoDate", IsoDateTime{"2023-03-15"}, "2023-03-15"},
        TextCase{"ShortIsoText", IsoDateTime{"2023"}, "2023"},
        TextCase{"IsoDuration", IsoDuration{"PT10H30M00S"}, "PT10H30M00S"},
        TextCase{"DateSerial", DateSerial{45000, false}, "2023-03-15"}),
    [](const auto& info) { return info.param.name; });

// One DateSerialText row: a serial day count, whether the workbook uses the 1904 date system, and
// the expected yyyy-mm-dd text.
struct SerialCase {
  std::string name;
  double serial;
  bool is_1904;
  std::string text;
};

void PrintTo(const SerialCase& c, std::ostream* out) { *out << c.name; }

class DateSerialText : public ::testing::TestWithParam<SerialCase> {};

// The time of day is dropped, but a serial within a tiny margin of midnight rounds up to the next
// day. A serial outside the dates the cases accept is written as a plain number, for example 1e300
// as a 1 followed by 300 zeros, and NaN gives empty text.
TEST_P(DateSerialText, IsTheCalendarDate) {
  EXPECT_EQ(date_serial_text(GetParam().serial, GetParam().is_1904), GetParam().text);
}

// In the 1900 system serial 1 is 1900-01-01, so 0 and 0.5 are the day before. Serial 60 repeats 28
// February, so 61 lands on 1 March. In the 1904 system serial 0 is 1904-01-01: 45000 - 1462 =
// 43538 names the same 2023-03-15.
INSTANTIATE_TEST_SUITE_P(
    Serials, DateSerialText,
    ::testing::Values(SerialCase{"Serial45000", 45000, false, "2023-03-15"},
                      SerialCase{"Serial1", 1, false, "1900-01-01"},
                      // 59 is 28 February; 60 is the 29 February 1900 that never was.
                      SerialCase{"Serial59", 59, false, "1900-02-28"},
                      SerialCase{"Serial60", 60, false, "1900-02-28"},
                      SerialCase{"Serial61", 61, false, "1900-03-01"},
                      SerialCase{"NoonAlone", 0.5, false, "1899-12-31"},
                      SerialCase{"Zero", 0, false, "1899-12-31"},
                      SerialCase{"TimeOfDayDropped", 45000.999988425926, false, "2023-03-15"},
                      SerialCase{"RoundsToTheNextMidnight", 45000.9999999999, false, "2023-03-16"},
                      SerialCase{"Zero1904", 0, true, "1904-01-01"},
                      SerialCase{"Serial1904", 43538, true, "2023-03-15"},
                      SerialCase{"Negative", -1, false, "1899-12-30"},
                      SerialCase{"LastDate", 2'958'465, false, "9999-12-31"},
                      SerialCase{"PastTheLastDate", 2'958'466, false, "2958466"},
                      SerialCase{"BeforeTheFirstDate", -700'000, false, "-700000"},
                      SerialCase{"FarBeyond", 1e300, false, std::string("1") + std::string(300, '0')},
                      SerialCase{"NotANumber", std::nan(""), false, ""}),
    [](const auto& info) { return info.param.name; });

// One DateFormat row: a number-format code and whether is_date_format should call it a date.
struct FormatCase {
  std::string name;
  std::string code;
  bool is_date;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class DateFormat : public ::testing::TestWithParam<FormatCase> {};

// The cases show the following. Date and time letters count in either case. They do not count
// inside quotes, after a backslash, after a padding underscore, or inside colour or locale
// brackets. Bracketed elapsed-time codes such as [h] and [ss] still count. An unclosed quote or
// bracket gives false.
TEST_P(DateFormat, IsRecognised) { EXPECT_EQ(is_date_format(GetParam().code), GetParam().is_date); }

INSTANTIATE_TEST_SUITE_P(
    Codes, DateFormat,
    ::testing::Values(FormatCase{"General", "General", false},
                      FormatCase{"Decimal", "#,##0.00", false},
                      FormatCase{"Scientific", "0.00E+00", false},
                      FormatCase{"Text", "@", false},
                      FormatCase{"IsoDate", "yyyy-mm-dd", true},
                      FormatCase{"EscapedSeparators", "yyyy\\-mm\\-dd", true},
                      FormatCase{"UpperCaseDay", "DD/MM/YYYY", true},
                      FormatCase{"TimeOnly", "h:mm AM/PM", true},
                      FormatCase{"ElapsedHours", "[h]:mm:ss", true},
                      FormatCase{"ElapsedSecondsOnly", "[ss]", true},
                      FormatCase{"ColourIsNotADate", "[Red]0.00", false},
                      FormatCase{"LocaleIsNotADate", "[$-4009]#,##0.00", false},
                      FormatCase{"QuotedLettersAreNotADate", "0.00 \"days\"", false},
                      FormatCase{"EscapedLettersAreNotADate", "0\\d", false},
                      FormatCase{"PaddingIsNotADate", "_-* #,##0_-;-* #,##0_-;_-* \"-\"_-;_-@_-", false},
                      FormatCase{"BooleanLabels", "\"TRUE\";\"TRUE\";\"FALSE\"", false},
                      FormatCase{"UnclosedQuote", "0 \"d", false},
                      FormatCase{"UnclosedBracket", "[Red 0", false}),
    [](const auto& info) { return info.param.name; });

// The second list holds one number-format id per style index. The first list maps ids to custom
// codes, and a custom code replaces the built-in meaning of its id: style 3 uses id 15, but id 15
// is redefined as "0.00" here.
TEST(DateStyles, BuiltInAndCustomFormats) {
  // Styles 0-3: General, built-in 14 (a date), custom 164 (a date), and a
  // custom format that takes over the built-in id 15.
  DateStyles styles({{164, "dd-mmm-yyyy"}, {15, "0.00"}}, {0, 14, 164, 15});
  EXPECT_FALSE(styles.is_date(0));
  EXPECT_TRUE(styles.is_date(1));
  EXPECT_TRUE(styles.is_date(2));
  EXPECT_FALSE(styles.is_date(3));
  // An index past the end of the style list gives false instead of failing.
  EXPECT_FALSE(styles.is_date(4)) << "a style the workbook does not define";
}

// Only leading and trailing white space is removed, here the Unicode line and paragraph
// separators. The multibyte é between them survives intact.
TEST(TrimUnicodeSpace, KeepsInnerText) {
  EXPECT_EQ(trim_unicode_space("\u2028 é \u2029"), "é");
  EXPECT_EQ(trim_unicode_space(""), "");
  EXPECT_EQ(trim_unicode_space("\u200b"), "\u200b") << "a zero-width space is not white space";
}

}  // namespace
}  // namespace corvane::sheets
