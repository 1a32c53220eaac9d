// Calendar dates of market data, written YYYY-MM-DD and compared as text.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The UTC calendar date of a Unix time. Defined for every 64-bit value;
// years past 9999 are written with more digits.
std::string utc_date(std::int64_t unix_seconds);

// Days since 1970-01-01 of a YYYY-MM-DD text (exactly that form, a real
// calendar date). Error: "input is not a valid date (expected YYYY-MM-DD): <text>".
[[nodiscard]] std::expected<std::int64_t, std::string> read_iso_date(std::string_view text);

// "05-Jan-2024" (day of one or two digits, English month abbreviation or full
// name in any case, four-digit year) as "2024-01-05"; the text is trimmed
// first. None when it does not read or names no real date.
std::optional<std::string> reformat_dmy_date(std::string_view text);

// "05-01-2024" (day and month of one or two digits, four-digit year) as
// "2024-01-05"; none when it does not read or names no real date.
std::optional<std::string> reformat_numeric_dmy_date(std::string_view text);

}  // namespace corvane
