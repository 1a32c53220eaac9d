// Numbers written as text inside spreadsheet XML ("1.5E+020", " 42 ").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane::sheets {

// The whole of `text` (ASCII spaces around it allowed, and a leading '+') as
// a double; nothing when it is not a number.
[[nodiscard]] std::optional<double> parse_double(std::string_view text);

// The whole of `text` as an unsigned decimal integer; nothing when it is not
// one or does not fit 64 bits.
[[nodiscard]] std::optional<std::uint64_t> parse_unsigned(std::string_view text);

}  // namespace corvane::sheets
