/*
 * Formats a time point as RFC 3339 UTC text, splitting it into whole seconds for gmtime_r and a
 * nanosecond remainder for the fraction.
 */
#include "util/rfc3339_time.h"

#include <ctime>

#include <fmt/format.h>

namespace corvane {

std::string rfc3339_utc(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto since_epoch = duration_cast<nanoseconds>(time.time_since_epoch());
  // floor, not truncation: a moment before 1970 keeps a positive fraction.
  const auto whole = floor<seconds>(since_epoch);
  // Always 0 to 999999999 because of the floor above.
  const auto nanos = (since_epoch - whole).count();
  const std::time_t seconds_since_epoch = static_cast<std::time_t>(whole.count());
  std::tm utc{};
  gmtime_r(&seconds_since_epoch, &utc);
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", utc.tm_year + 1900, utc.tm_mon + 1,
                                 utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  // The fewest digits that lose nothing: 250000000 ns gives .250, 250500000 gives .250500, and 0
  // gives no fraction.
  if (nanos % 1'000'000 == 0) {
    if (nanos != 0) text += fmt::format(".{:03}", nanos / 1'000'000);
  } else if (nanos % 1'000 == 0) {
    text += fmt::format(".{:06}", nanos / 1'000);
  } else {
    text += fmt::format(".{:09}", nanos);
  }
  return text + "+00:00";
}

}  // namespace corvane
