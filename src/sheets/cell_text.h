// How a typed cell becomes the text the page receives.
#pragma once

#include <string>
#include <string_view>

#include "sheets/sheet_cells.h"

namespace corvane::sheets {

// The cell's text, always valid UTF-8 (invalid bytes become U+FFFD):
//   whole number            its decimal digits
//   floating-point number   the integer's digits when whole and below 10^15
//                           in magnitude (-0.0 gives 0); otherwise the
//                           shortest decimal that reads back as the same
//                           double, in plain positional notation; the empty
//                           text for infinities and NaN, which no
//                           spreadsheet can hold as a value
//   text                    trimmed of Unicode white space at both ends
//   boolean                 "true" or "false"
//   date serial             date_serial_text()
//   ISO date-and-time text  its first 10 characters (the date)
//   ISO duration text       as stored
//   error value             the empty text
[[nodiscard]] std::string cell_text(const CellValue& value);

[[nodiscard]] std::string number_text(double value);

// The calendar date of a serial in the 1900 date system, with its fictitious
// 29 February 1900 (serials 59 and 60 are both 1900-02-28), as "YYYY-MM-DD";
// the time of day is dropped. A 1904-system serial is moved by 1462 days
// first. A date outside the years 1 to 9999 gives number_text(serial).
[[nodiscard]] std::string date_serial_text(double serial, bool is_1904);

// `text` without the Unicode white space (the White_Space property) at either
// end. REQUIRES: `text` is valid UTF-8.
[[nodiscard]] std::string_view trim_unicode_space(std::string_view text);

}  // namespace corvane::sheets
