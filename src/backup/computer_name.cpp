/*
 * Each source of a name yields an optional string through usable, which trims white space and
 * drops text that is left blank. computer_name returns the first source that gives one, so a
 * variable holding only spaces falls through to the next source.
 */
#include "backup/computer_name.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "util/text.h"

namespace corvane {

namespace {

std::string_view trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(kSpace);
  // For "  pc \n", first is 2 and last is 3, which gives "pc" of length 3 - 2 + 1 = 2.
  return text.substr(first, last - first + 1);
}

std::optional<std::string> usable(std::string_view raw) {
  std::string_view trimmed = trim(raw);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

std::optional<std::string> from_environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  std::string_view text(value);
  // A value that is not valid text is passed over, not repaired.
  if (lossy_utf8(text) != text) return std::nullopt;
  return usable(text);
}

std::optional<std::string> from_host_name() {
  char buffer[HOST_NAME_MAX + 1] = {};
  // One byte less than the buffer is offered, so the zeroed final byte stays zero and the text is
  // terminated even when a long name is cut off.
  if (gethostname(buffer, sizeof buffer - 1) != 0) return std::nullopt;
  // Unlike the environment variables, a host name with invalid bytes is kept in its lossy_utf8
  // form instead of being passed over.
  return usable(lossy_utf8(buffer));
}

}  // namespace

std::string computer_name() {
  if (auto name = from_environment("COMPUTERNAME")) return *name;
  if (auto name = from_environment("HOSTNAME")) return *name;
  if (auto name = from_host_name()) return *name;
  return "This computer";
}

}  // namespace corvane
