// The time stamps the native side writes (the vault's created_at, the backup
// times in the settings): RFC 3339 in UTC with the numeric offset +00:00
// (never "Z") and 0, 3, 6 or 9 fraction digits, the fewest that show the
// time exactly, e.g. 2025-12-06T05:46:40+00:00, 2025-12-06T05:46:40.250+00:00.
#pragma once

#include <chrono>
#include <string>

namespace corvane {

[[nodiscard]] std::string rfc3339_utc(std::chrono::system_clock::time_point time);

}  // namespace corvane
