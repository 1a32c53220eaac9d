/*
 * Checks the date helpers against fixed examples, one parameterised suite per helper. utc_date
 * turns seconds since the epoch into a UTC calendar date. read_iso_date reads strict YYYY-MM-DD
 * text into a day count and reports an exact error otherwise. reformat_dmy_date and
 * reformat_numeric_dmy_date turn day-month-year text, with a month name or a month number, into
 * YYYY-MM-DD, or give nothing when the text is not a real date in that shape.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "providers/market_dates.h"

namespace corvane {
namespace {

// One row of the UTC table: label names the generated test, seconds counts from 1970-01-01 00:00
// UTC, and date is the expected text.
struct UtcCase {
  const char* label;
  std::int64_t seconds;
  const char* date;
};

class UtcDate : public ::testing::TestWithParam<UtcCase> {};

TEST_P(UtcDate, IsTheCalendarDateInUtc) { EXPECT_EQ(utc_date(GetParam().seconds), GetParam().date); }

// The name lambda turns each label into the test's name, so labels must stay unique and use only
// letters, digits and underscores. 1710460800 is midnight starting 2024-03-15, so one second less
// falls on the 14th. The two int64 extremes expect twelve-digit years, the smaller one negative,
// so utc_date must cover the whole range.
INSTANTIATE_TEST_SUITE_P(
    Times, UtcDate,
    ::testing::Values(UtcCase{"epoch", 0, "1970-01-01"}, UtcCase{"one_second_before_epoch", -1, "1969-12-31"},
                      UtcCase{"midnight_starts_the_day", 1710460800, "2024-03-15"},
                      UtcCase{"last_second_of_the_day_before", 1710460799, "2024-03-14"},
                      // 23:30 in India is 18:00 UTC: still the same date.
                      UtcCase{"late_evening_in_india", 1710460800 + 18 * 3600, "2024-03-15"},
                      UtcCase{"leap_day", 951782400, "2000-02-29"},
                      UtcCase{"largest_int64", std::numeric_limits<std::int64_t>::max(), "292277026596-12-04"},
                      UtcCase{"smallest_int64", std::numeric_limits<std::int64_t>::min(), "-292277022657-01-27"}),
    [](const auto& info) { return std::string(info.param.label); });

struct IsoCase {
  const char* label;
  const char* text;
  // Each day before 1970-01-01 counts one lower, so 1969-12-31 is -1.
  std::optional<std::int64_t> days;  // since 1970-01-01; none = unreadable
};

class IsoDate : public ::testing::TestWithParam<IsoCase> {};

// A row with days must read to that exact count. A row without days must fail, and the expected
// message ends with the input text.
TEST_P(IsoDate, ReadsOnlyRealDatesInTheIsoForm) {
  auto days = read_iso_date(GetParam().text);
  if (GetParam().days) {
    // ASSERT ends the test here, so the dereference below only runs on success.
    ASSERT_TRUE(days.has_value()) << days.error();
    EXPECT_EQ(*days, *GetParam().days);
  } else {
    ASSERT_FALSE(days.has_value());
    EXPECT_EQ(days.error(),
              "input is not a valid date (expected YYYY-MM-DD): " + std::string(GetParam().text));
  }
}

// Accepted texts must be real calendar dates with a four-digit year and two-digit month and day.
// The rejected rows cover the wrong part order, 29 February in a non-leap year, month 13, day 0, a
// one-digit month, a trailing space (nothing is trimmed), a sign inside a part, and the empty
// string.
INSTANTIATE_TEST_SUITE_P(
    Texts, IsoDate,
    ::testing::Values(IsoCase{"plain", "2018-01-31", 17562}, IsoCase{"epoch", "1970-01-01", 0},
                      IsoCase{"before_epoch", "1969-12-31", -1}, IsoCase{"leap_day", "2024-02-29", 19782},
                      IsoCase{"day_month_year", "05-01-2024", std::nullopt},
                      IsoCase{"not_a_leap_year", "2023-02-29", std::nullopt},
                      IsoCase{"month_13", "2024-13-01", std::nullopt},
                      IsoCase{"day_zero", "2024-01-00", std::nullopt},
                      IsoCase{"single_digit_month", "2024-1-05", std::nullopt},
                      IsoCase{"trailing_space", "2024-01-05 ", std::nullopt},
                      IsoCase{"signed_part", "2024-+1-05", std::nullopt}, IsoCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// Shared by both day-month-year suites: date is the expected YYYY-MM-DD text, or nullopt when the
// input must be refused.
struct DmyCase {
  const char* label;
  const char* text;
  std::optional<std::string> date;
};

class DmyDate : public ::testing::TestWithParam<DmyCase> {};

TEST_P(DmyDate, ReadsMonthNames) { EXPECT_EQ(reformat_dmy_date(GetParam().text), GetParam().date); }

// Month names are matched in any case, as three letters or as the full name, and a partial name
// like "Janu" is refused. Outer white space is trimmed, unlike in read_iso_date. The day may have
// one digit but not three. The year must have four digits and there must be exactly three parts.
// 30-Feb is refused as no such day.
INSTANTIATE_TEST_SUITE_P(
    Texts, DmyDate,
    ::testing::Values(DmyCase{"abbreviation", "05-Jan-2024", "2024-01-05"},
                      DmyCase{"upper_case", "05-JAN-2024", "2024-01-05"},
                      DmyCase{"full_name_any_case", "5-sEpTeMbEr-2023", "2023-09-05"},
                      DmyCase{"surrounding_space", "  31-Dec-1999\t", "1999-12-31"},
                      DmyCase{"iso_form", "2024-01-05", std::nullopt},
                      DmyCase{"numeric_month", "05-01-2024", std::nullopt},
                      DmyCase{"no_such_day", "30-Feb-2024", std::nullopt},
                      DmyCase{"partial_month_name", "05-Janu-2024", std::nullopt},
                      DmyCase{"two_digit_year", "05-Jan-24", std::nullopt},
                      DmyCase{"three_digit_day", "005-Jan-2024", std::nullopt},
                      DmyCase{"extra_part", "05-Jan-2024-1", std::nullopt}, DmyCase{"blank", "  ", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// Reuses DmyCase for the numbers-only reader.
class NumericDmyDate : public ::testing::TestWithParam<DmyCase> {};

TEST_P(NumericDmyDate, ReadsDayMonthYearNumbers) {
  EXPECT_EQ(reformat_numeric_dmy_date(GetParam().text), GetParam().date);
}

// Day and month may be unpadded. Only '-' separates the parts, month 13 is refused, and month
// names and the ISO order both give nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumericDmyDate,
    ::testing::Values(DmyCase{"padded", "05-01-2024", "2024-01-05"}, DmyCase{"unpadded", "5-1-2024", "2024-01-05"},
                      DmyCase{"month_name", "05-Jan-2024", std::nullopt},
                      DmyCase{"iso_form", "2024-01-05", std::nullopt},
                      DmyCase{"no_such_month", "05-13-2024", std::nullopt},
                      DmyCase{"slashes", "05/01/2024", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace corvane
