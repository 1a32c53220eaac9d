#include "backup/rfc3339_reading.h"

#include <date/date.h>

#include <sstream>
#include <string>

namespace corvane {

std::optional<std::chrono::sys_time<std::chrono::nanoseconds>> read_rfc3339(std::string_view text) {
  std::string normalized(text);
  // %Ez reads only a numeric offset; "Z" is the same moment as "+00:00".
  if (!normalized.empty() && (normalized.back() == 'Z' || normalized.back() == 'z')) {
    normalized.back() = '+';
    normalized += "00:00";
  }
  std::istringstream in(normalized);
  std::chrono::sys_time<std::chrono::nanoseconds> moment;
  in >> date::parse("%FT%T%Ez", moment);
  if (in.fail()) return std::nullopt;
  if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return moment;
}

std::optional<std::int64_t> read_rfc3339_unix(std::string_view text) {
  auto moment = read_rfc3339(text);
  if (!moment) return std::nullopt;
  return std::chrono::floor<std::chrono::seconds>(*moment).time_since_epoch().count();
}

}  // namespace corvane
