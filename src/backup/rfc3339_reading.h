// Reading the RFC 3339 times that Drive and our own settings hold
// ("2025-12-06T05:46:40.123Z", "2025-12-06T05:46:40+00:00").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

// The moment `text` names, in whole Unix seconds (a fraction is dropped, so a
// moment before 1970 rounds down). None unless the whole text is a date
// YYYY-MM-DD that exists, "T", a time HH:MM:SS (second 60 for a leap second)
// with an optional fraction of one or more digits, and "Z", "z" or a numeric
// offset ±HH:MM. Every four-digit year reads, so no time reads as another.
std::optional<std::int64_t> read_rfc3339_unix(std::string_view text);

}  // namespace corvane
