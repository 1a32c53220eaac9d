// Which cell styles show their numbers as dates or times. Spreadsheets store
// a date as a plain number (a serial) and mark it only by its style's number
// format, so this decides which numbers become dates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvane::sheets {

// Number format codes that a workbook defines itself, by format id.
using FormatCodes = std::unordered_map<std::uint32_t, std::string>;

// Whether a format code shows a date or a time: it holds a day, month, year,
// hour or second field (d, m, y, h, s in either case) outside quoted text,
// escaped characters and bracketed parts such as [Red] or [$-409]; the
// elapsed-time brackets [h], [mm] and [ss] count as time.
[[nodiscard]] bool is_date_format(std::string_view code);

class DateStyles {
 public:
  DateStyles() = default;
  // `style_format_ids` holds each cell style's format id, by style index. A
  // format the workbook defines itself wins over the built-in one with that id.
  DateStyles(const FormatCodes& custom_formats, const std::vector<std::uint32_t>& style_format_ids);

  // False for a style the workbook does not define.
  [[nodiscard]] bool is_date(std::size_t style) const { return style < is_date_.size() && is_date_[style]; }

 private:
  std::vector<bool> is_date_;
};

}  // namespace corvane::sheets
