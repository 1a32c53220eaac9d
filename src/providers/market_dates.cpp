/*
 * Converts between the date forms market data arrives in and the YYYY-MM-DD text used elsewhere:
 * Unix seconds to UTC dates, ISO text to day counts, and day-month-year texts with a named or
 * numbered month to ISO text. The anonymous helpers do the shared work. read_digits checks
 * fixed-width digit fields, make_date validates through std::chrono, and reformat_day_month_year
 * splits on dashes and takes the month reader as a function pointer. The two day-month-year entry
 * points therefore differ only in that reader and in trimming.
 */
#include "providers/market_dates.h"

#include <array>
#include <charconv>
#include <chrono>

#include <fmt/format.h>

#include "providers/field_text.h"

namespace corvane {

namespace {

struct CivilDate {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// Howard Hinnant's days-to-civil algorithm in 64-bit arithmetic, so that any
// timestamp a service sends maps to some date instead of overflowing the
// 16-bit years of std::chrono::year.
CivilDate civil_from_days(std::int64_t days) {
  // This moves the day count so that it starts at 0000-03-01, which puts each leap day at the end
  // of its year.
  days += 719468;
  // 146097 is the number of days in 400 Gregorian years. For negative counts, subtracting 146096
  // first makes the division floor instead of truncating, so day -1 falls in era -1.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t day_of_era = days - era * 146097;
  const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const auto day = static_cast<unsigned>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  // Months are counted from March here, so shifted months 10 and 11 are January and February. The
  // year is then raised by one for them.
  const auto month = static_cast<unsigned>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::int64_t floor_div(std::int64_t value, std::int64_t divisor) {
  std::int64_t quotient = value / divisor;
  // For example, floor_div(-1, 86400) gives quotient 0 with remainder -1, so the result is -1, and
  // one second before the epoch is 1969-12-31.
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// A whole text of `min` to `max` ASCII digits.
std::optional<int> read_digits(std::string_view text, std::size_t min, std::size_t max) {
  // With at most four digits the value fits in an int, so the from_chars result is not checked.
  if (text.size() < min || text.size() > max || !is_ascii_digits(text)) return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::optional<std::chrono::year_month_day> make_date(int year, int month, int day) {
  std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                   std::chrono::day(static_cast<unsigned>(day))};
  // std::chrono::month and day keep a small stored value, so an out-of-range int such as 257 could
  // wrap to a valid one. The explicit bounds reject it, and ok() rejects dates that do not exist,
  // such as 2023-02-29.
  if (month < 1 || month > 12 || day < 1 || day > 31 || !date.ok()) return std::nullopt;
  return date;
}

std::string write_date(const std::chrono::year_month_day& date) {
  return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()));
}

std::optional<int> read_month_name(std::string_view text) {
  static constexpr std::array<std::string_view, 12> kNames = {"january", "february", "march",     "april",
                                                               "may",     "june",     "july",      "august",
                                                               "september", "october", "november", "december"};
  const std::string lowered = ascii_lower(text);
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    // A text matches either the full name or its first three letters, so "Sep" and "SEPTEMBER"
    // read as 9 but "Sept" does not.
    if (lowered == kNames[i] || lowered == kNames[i].substr(0, 3)) return static_cast<int>(i + 1);
  }
  return std::nullopt;
}

struct DayMonthYear {
  std::string_view day, month, year;
};

std::optional<DayMonthYear> split_dashes(std::string_view text) {
  auto first = text.find('-');
  if (first == std::string_view::npos) return std::nullopt;
  auto second = text.find('-', first + 1);
  // The text must hold exactly two dashes, so "05-Jan-2024-x" is rejected.
  if (second == std::string_view::npos || text.find('-', second + 1) != std::string_view::npos) return std::nullopt;
  return DayMonthYear{text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1)};
}

std::optional<int> read_month_number(std::string_view text) { return read_digits(text, 1, 2); }

// Day, month and year joined by "-", the month read by `read_month`.
std::optional<std::string> reformat_day_month_year(std::string_view text,
                                                   std::optional<int> (*read_month)(std::string_view)) {
  auto parts = split_dashes(text);
  if (!parts) return std::nullopt;
  auto day = read_digits(parts->day, 1, 2);
  auto month = read_month(parts->month);
  // Only four-digit years are accepted, so "05-01-24" fails.
  auto year = read_digits(parts->year, 4, 4);
  if (!day || !month || !year) return std::nullopt;
  auto date = make_date(*year, *month, *day);
  if (!date) return std::nullopt;
  return write_date(*date);
}

}  // namespace

std::string utc_date(std::int64_t unix_seconds) {
  // Floor division keeps negative times on the day before, instead of rounding them toward the
  // epoch.
  CivilDate date = civil_from_days(floor_div(unix_seconds, 86400));
  return fmt::format("{:04}-{:02}-{:02}", date.year, date.month, date.day);
}

std::expected<std::int64_t, std::string> read_iso_date(std::string_view text) {
  auto invalid = [&] {
    return std::unexpected("input is not a valid date (expected YYYY-MM-DD): " + std::string(text));
  };
  // Positions are fixed, so "2024-1-05" fails on length and the month and day need two digits
  // each.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return invalid();
  auto year = read_digits(text.substr(0, 4), 4, 4);
  auto month = read_digits(text.substr(5, 2), 2, 2);
  auto day = read_digits(text.substr(8, 2), 2, 2);
  if (!year || !month || !day) return invalid();
  auto date = make_date(*year, *month, *day);
  if (!date) return invalid();
  // sys_days counts from 1970-01-01, so "1970-01-02" gives 1.
  return std::chrono::sys_days(*date).time_since_epoch().count();
}

std::optional<std::string> reformat_dmy_date(std::string_view text) {
  return reformat_day_month_year(trim(text), read_month_name);
}

std::optional<std::string> reformat_numeric_dmy_date(std::string_view text) {
  // Only the named-month form trims its input; here " 05-01-2024" fails.
  return reformat_day_month_year(text, read_month_number);
}

}  // namespace corvane
