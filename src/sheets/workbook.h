// Workbook: one spreadsheet file opened from memory, whatever its format.
// Each format has its own reader (xls_workbook, xlsx_workbook,
// xlsb_workbook, ods_workbook) behind this interface.
//
// A workbook refers to the bytes it was opened from: they must outlive it.
// It is used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/cell_budget.h"
#include "sheets/sheet_cells.h"

namespace corvane::sheets {

class Workbook {
 public:
  virtual ~Workbook() = default;

  // The sheets' names, in workbook order.
  [[nodiscard]] virtual std::vector<std::string> sheet_names() const = 0;

  // The cells of sheet `index` (a position in sheet_names()) that hold a
  // value, in no particular order, spending `budget` on each. Fails with an
  // error text when the sheet cannot be read: a chart sheet, a damaged part,
  // or more than the budget allows.
  [[nodiscard]] virtual std::expected<std::vector<SheetCell>, std::string> read_sheet(std::size_t index,
                                                                                     CellBudget& budget) = 0;
};

using OpenedWorkbook = std::expected<std::unique_ptr<Workbook>, std::string>;

inline constexpr std::string_view kUnknownFormat = "Cannot detect file format";

// Opens `bytes` with the first reader that accepts them, tried in the order
// xls, xlsx, xlsb, ods. Fails with kUnknownFormat when none does (a CSV, a
// PDF, a workbook protected by a password, a damaged file).
[[nodiscard]] OpenedWorkbook open_workbook(std::span<const std::uint8_t> bytes);

}  // namespace corvane::sheets
