// The typed cells of one sheet, as a reader finds them. Only cells that hold
// a value are kept (no blanks): they make up the sheet's used range.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sheets/cell_budget.h"

namespace corvane::sheets {

// A number that the workbook formats as a date or time.
struct DateSerial {
  double serial;
  bool is_1904;  // the workbook counts days from 1904-01-01
};
struct IsoDateTime {
  std::string text;  // "2023-03-15" or "2023-03-15T10:30:00"
};
struct IsoDuration {
  std::string text;  // "PT10H30M00S"
};
struct CellError {};  // #N/A, #DIV/0! and the like

// Texts may hold any bytes here; they become valid UTF-8 when turned into
// answer texts.
using CellValue = std::variant<std::int64_t, double, std::string, bool, DateSerial, IsoDateTime, IsoDuration, CellError>;

struct SheetCell {
  std::uint32_t row;     // zero-based
  std::uint32_t column;  // zero-based
  CellValue value;
};

inline constexpr std::string_view kSheetTooLarge = "The sheet is too large to read";

// Collects one sheet's cells, spending the budget on each.
class SheetCells {
 public:
  explicit SheetCells(CellBudget& budget) : budget_(budget) {}

  // Adds the cell at the zero-based `row` and `column`. Fails with
  // kSheetTooLarge when it lies outside the grid (kMaxRows x kMaxColumns) or
  // the budget is spent.
  [[nodiscard]] std::expected<void, std::string> add(std::uint64_t row, std::uint64_t column, CellValue value);

  // Room for the cells a reader expects, so that the list is made once
  // instead of grown, every cell moved, a dozen times. Beyond kMaxCells the
  // reading fails anyway.
  void reserve(std::size_t cells) { cells_.reserve(std::min(cells, kMaxCells)); }

  [[nodiscard]] std::vector<SheetCell> take() && { return std::move(cells_); }

 private:
  CellBudget& budget_;
  std::vector<SheetCell> cells_;
};

// A number cell: a date serial when its format shows a date or time.
inline CellValue number_cell(double value, bool formatted_as_date, bool is_1904) {
  if (formatted_as_date) return DateSerial{value, is_1904};
  return value;
}

}  // namespace corvane::sheets
