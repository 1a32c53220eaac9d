/*
 * Checks rfc3339_utc, which writes a system_clock time as UTC with a +00:00 offset. It uses no
 * fraction, or three, six or nine digits, whichever is the fewest that show the time exactly. So
 * 250 ms is written .250, not .25, and 1 µs is written .000001. Half a second before the epoch is
 * written as 23:59:59.500 of the day before.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "util/rfc3339_time.h"

namespace corvane {
namespace {

struct TimeCase {
  const char* name;
  std::int64_t nanoseconds_since_epoch;
  const char* text;
};

class Rfc3339Utc : public ::testing::TestWithParam<TimeCase> {};

TEST_P(Rfc3339Utc, UsesTheFewestExactFractionDigits) {
  // duration_cast truncates toward zero when the clock's tick is coarser than a nanosecond, so
  // each row's value is first brought to system_clock's own duration.
  std::chrono::system_clock::time_point time{
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::nanoseconds(GetParam().nanoseconds_since_epoch))};
  EXPECT_EQ(rfc3339_utc(time), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Rfc3339Utc,
    ::testing::Values(TimeCase{"WholeSecond", 1'765'000'000'000'000'000, "2025-12-06T05:46:40+00:00"},
                      TimeCase{"Milliseconds", 1'765'000'000'250'000'000, "2025-12-06T05:46:40.250+00:00"},
                      TimeCase{"Microseconds", 1'765'000'000'000'001'000, "2025-12-06T05:46:40.000001+00:00"},
                      TimeCase{"Nanoseconds", 1'765'000'000'123'456'789, "2025-12-06T05:46:40.123456789+00:00"},
                      TimeCase{"Epoch", 0, "1970-01-01T00:00:00+00:00"},
                      TimeCase{"BeforeEpoch", -500'000'000, "1969-12-31T23:59:59.500+00:00"},
                      TimeCase{"LeapDay", 951'782'400'000'000'000, "2000-02-29T00:00:00+00:00"}),
    [](const ::testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
