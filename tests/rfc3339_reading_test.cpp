/*
 * Table of read_rfc3339_unix results: it turns RFC 3339 text into whole Unix seconds, or gives no
 * value. Accepted text must have seconds and a Z of either case or a ±hh:mm offset, and may have a
 * fraction of any length, which is dropped by rounding toward the earlier second. Text with
 * anything missing, out of range or extra gives nullopt. The rows also fix the edges: years 0000
 * and 9999, a leap day, a leap second read as the next minute's start, and moments past either end
 * of 64-bit nanoseconds, which still read as seconds.
 */
#include "backup/rfc3339_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace corvane {
namespace {

struct ReadingCase {
  const char* name;
  const char* text;
  // The expected seconds, or nullopt where the text must be refused.
  std::optional<std::int64_t> unix_seconds;
};

class ReadRfc3339 : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadRfc3339, ReadsTheMomentOrNone) {
  // The input text is printed on failure, because many rows expect the same seconds.
  EXPECT_EQ(read_rfc3339_unix(GetParam().text), GetParam().unix_seconds) << GetParam().text;
}

// Worked offsets: 11:16:40+05:30 less 5 h 30 m and 00:46:40-05:00 plus 5 h are both 05:46:40 UTC,
// the same moment as the Z rows. Half a second before the epoch reads as -1, not 0.
INSTANTIATE_TEST_SUITE_P(
    Times, ReadRfc3339,
    ::testing::Values(
        ReadingCase{"drive_milliseconds", "2025-12-06T05:46:40.123Z", 1'765'000'000},
        ReadingCase{"our_own_offset", "2025-12-06T05:46:40+00:00", 1'765'000'000},
        ReadingCase{"lower_case_z", "2025-12-06T05:46:40z", 1'765'000'000},
        ReadingCase{"nine_fraction_digits_dropped", "2025-12-06T05:46:40.999999999+00:00", 1'765'000'000},
        ReadingCase{"offset_east", "2025-12-06T11:16:40+05:30", 1'765'000'000},
        ReadingCase{"offset_west", "2025-12-06T00:46:40-05:00", 1'765'000'000},
        ReadingCase{"before_1970_rounds_down", "1969-12-31T23:59:59.5Z", -1},
        ReadingCase{"leap_day", "2024-02-29T00:00:00Z", 1'709'164'800},
        ReadingCase{"leap_second", "2016-12-31T23:59:60Z", 1'483'228'800},
        // Nanoseconds in 64 bits end at 2262-04-11T23:47:16.854775807Z and
        // begin at 1677-09-21T00:12:43.145224192Z.
        ReadingCase{"past_2262", "2262-04-11T23:47:17Z", 9'223'372'037},
        ReadingCase{"before_1677", "1677-09-21T00:12:43Z", -9'223'372'037},
        ReadingCase{"first_year", "0000-01-01T00:00:00Z", -62'167'219'200},
        ReadingCase{"last_year", "9999-12-31T23:59:59Z", 253'402'300'799},
        ReadingCase{"no_seconds", "2025-12-06T00:00Z", std::nullopt},
        ReadingCase{"no_offset", "2025-12-06T05:46:40", std::nullopt},
        ReadingCase{"date_only", "2025-12-06", std::nullopt},
        ReadingCase{"empty", "", std::nullopt},
        ReadingCase{"no_such_day", "2025-02-29T00:00:00Z", std::nullopt},
        ReadingCase{"month_13", "2025-13-01T00:00:00Z", std::nullopt},
        ReadingCase{"hour_24", "2025-12-06T24:00:00Z", std::nullopt},
        ReadingCase{"offset_hours_24", "2025-12-06T05:46:40+24:00", std::nullopt},
        ReadingCase{"offset_without_colon", "2025-12-06T05:46:40+0000", std::nullopt},
        ReadingCase{"empty_fraction", "2025-12-06T05:46:40.Z", std::nullopt},
        ReadingCase{"five_digit_year", "12025-12-06T05:46:40Z", std::nullopt},
        ReadingCase{"space_for_t", "2025-12-06 05:46:40Z", std::nullopt},
        ReadingCase{"text_after", "2025-12-06T05:46:40Z ", std::nullopt},
        ReadingCase{"signed_field", "2025-+2-06T05:46:40Z", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
