// Small readers for the text fields of downloaded files (the AMFI NAV file,
// the exchange's CSV lists) and of text values in service answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Without leading and trailing ASCII white space.
std::string_view trim(std::string_view text);
std::string ascii_lower(std::string_view text);
std::string ascii_upper(std::string_view text);
// Not empty and only the digits 0 to 9.
bool is_ascii_digits(std::string_view text);

// A plain decimal number: an optional sign, digits and at most one ".", with
// at least one digit ("123.4567", "-0.5", ".5"). None for anything else
// ("N.A.", "1e5", "inf", "", a value too large for a double).
std::optional<double> read_decimal(std::string_view text);

// The pieces of `text` between each `separator` (n separators give n + 1
// pieces; an empty text gives one empty piece).
std::vector<std::string_view> split_text(std::string_view text, char separator);

// The lines of `text`: split at "\n", a "\r" before it dropped.
std::vector<std::string_view> text_lines(std::string_view text);

}  // namespace corvane
