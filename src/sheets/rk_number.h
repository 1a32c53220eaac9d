// RK numbers: the 32-bit compressed numbers of xls and xlsb cells. Bit 0
// says the number is 100 times too large, bit 1 that the upper 30 bits are a
// signed integer rather than the upper 30 bits of a double.
#pragma once

#include <cstdint>
#include <cstring>

#include "sheets/sheet_cells.h"

namespace corvane::sheets {

// The cell value of an RK number: a whole number when it is one, otherwise a
// double; a date serial when its style shows a date.
inline CellValue rk_value(std::uint32_t rk, bool formatted_as_date, bool is_1904) {
  const bool divided_by_100 = (rk & 1) != 0;
  if ((rk & 2) != 0) {
    const auto integer = static_cast<std::int32_t>(rk) >> 2;
    if (!divided_by_100 && !formatted_as_date) return std::int64_t{integer};
    return number_cell(divided_by_100 ? integer / 100.0 : integer, formatted_as_date, is_1904);
  }
  const std::uint64_t bits = std::uint64_t{rk & 0xFFFFFFFCu} << 32;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return number_cell(divided_by_100 ? value / 100.0 : value, formatted_as_date, is_1904);
}

}  // namespace corvane::sheets
