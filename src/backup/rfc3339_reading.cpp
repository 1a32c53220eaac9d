#include "backup/rfc3339_reading.h"

#include <date/date.h>

namespace corvane {

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

// The number that the first `count` characters of `text` write, all ASCII
// digits; they are then stepped over.
std::optional<int> take_digits(std::string_view& text, std::size_t count) {
  if (text.size() < count) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  text.remove_prefix(count);
  return value;
}

bool take(std::string_view& text, char expected) {
  if (text.empty() || text.front() != expected) return false;
  text.remove_prefix(1);
  return true;
}

// Two digits at most `largest`, after `separator` when one is given.
std::optional<int> take_field(std::string_view& text, char separator, int largest) {
  if (separator != '\0' && !take(text, separator)) return std::nullopt;
  auto value = take_digits(text, 2);
  if (!value || *value > largest) return std::nullopt;
  return value;
}

// Seconds east of UTC: "Z", "z" or ±HH:MM, ending the text.
std::optional<std::int64_t> read_offset(std::string_view text) {
  if (text == "Z" || text == "z") return 0;
  if (text.empty() || (text.front() != '+' && text.front() != '-')) return std::nullopt;
  const std::int64_t sign = text.front() == '-' ? -1 : 1;
  text.remove_prefix(1);
  auto hours = take_field(text, '\0', 23);
  auto minutes = hours ? take_field(text, ':', 59) : std::nullopt;
  if (!minutes || !text.empty()) return std::nullopt;
  return sign * (*hours * 3600 + *minutes * 60);
}

}  // namespace

std::optional<std::int64_t> read_rfc3339_unix(std::string_view text) {
  // Whole seconds as plain integers: every four-digit year fits, and the date
  // library is asked only for the day count of a date it has checked.
  auto year = take_digits(text, 4);
  auto month = year ? take_field(text, '-', 12) : std::nullopt;
  auto day = month ? take_field(text, '-', 31) : std::nullopt;
  auto hour = day ? take_field(text, 'T', 23) : std::nullopt;
  auto minute = hour ? take_field(text, ':', 59) : std::nullopt;
  auto second = minute ? take_field(text, ':', 60) : std::nullopt;
  if (!second) return std::nullopt;
  if (take(text, '.')) {
    if (!take_digits(text, 1)) return std::nullopt;
    while (take_digits(text, 1)) {
    }
  }
  auto offset = read_offset(text);
  if (!offset) return std::nullopt;

  const date::year_month_day date{date::year{*year}, date::month{static_cast<unsigned>(*month)},
                                  date::day{static_cast<unsigned>(*day)}};
  if (!date.ok()) return std::nullopt;
  const std::int64_t days = date::sys_days(date).time_since_epoch().count();
  return days * kSecondsPerDay + *hour * 3600 + *minute * 60 + *second - *offset;
}

}  // namespace corvane
