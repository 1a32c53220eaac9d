// Reading the RFC 3339 times that Drive and our own settings hold
// ("2025-12-06T05:46:40.123Z", "2025-12-06T05:46:40+00:00").
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

// The moment `text` names, to the nanosecond; none unless the whole text is
// a date, "T", a time with optional fraction, and "Z" or a numeric offset.
std::optional<std::chrono::sys_time<std::chrono::nanoseconds>> read_rfc3339(std::string_view text);

// The same in whole Unix seconds (rounded down).
std::optional<std::int64_t> read_rfc3339_unix(std::string_view text);

}  // namespace corvane
