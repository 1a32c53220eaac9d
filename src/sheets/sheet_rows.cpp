#include "sheets/sheet_rows.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "sheets/cell_text.h"
#include "sheets/workbook.h"

namespace corvane {

namespace {

using sheets::CellBudget;
using sheets::SheetCell;

// The rows of one sheet's used range, spending the budget on every text and
// row. Fails with kSheetTooLarge when the budget runs out.
std::expected<SheetRows, std::string> sheet_texts(std::vector<SheetCell> cells, CellBudget& budget) {
  if (cells.empty()) return SheetRows{};
  // A damaged file may name one cell twice; the later one counts. Readers
  // mostly find the cells in order already, and sorting moves every one.
  auto in_grid_order = [](const SheetCell& a, const SheetCell& b) {
    return std::tie(a.row, a.column) < std::tie(b.row, b.column);
  };
  if (!std::is_sorted(cells.begin(), cells.end(), in_grid_order)) {
    std::stable_sort(cells.begin(), cells.end(), in_grid_order);
  }
  std::uint32_t first_row = cells.front().row;
  std::uint32_t last_row = cells.back().row;
  std::uint32_t first_column = std::min_element(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
                                 return a.column < b.column;
                               })->column;

  SheetRows rows;
  auto cell = cells.begin();
  for (std::uint32_t row = first_row; row <= last_row; ++row) {
    if (!budget.spend(1, 0)) return std::unexpected(std::string(sheets::kSheetTooLarge));
    std::vector<std::string>& texts = rows.emplace_back();
    for (; cell != cells.end() && cell->row == row; ++cell) {
      if (std::next(cell) != cells.end() && std::next(cell)->row == row && std::next(cell)->column == cell->column) {
        continue;
      }
      std::string text = sheets::cell_text(cell->value);
      if (text.empty()) continue;
      std::size_t position = cell->column - first_column;
      // The blanks before this text, then the text itself.
      if (!budget.spend(position + 1 - texts.size(), text.size())) {
        return std::unexpected(std::string(sheets::kSheetTooLarge));
      }
      texts.resize(position);
      texts.push_back(std::move(text));
    }
  }
  return rows;
}

}  // namespace

std::expected<SheetRows, std::string> read_sheet_rows(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::unexpected("The file is empty.");
  auto workbook = sheets::open_workbook(bytes);
  if (!workbook) return std::unexpected("Not a readable spreadsheet: " + workbook.error());

  CellBudget budget;
  SheetRows answer;
  const std::size_t sheet_count = (*workbook)->sheet_names().size();
  for (std::size_t index = 0; index < sheet_count; ++index) {
    auto cells = (*workbook)->read_sheet(index, budget);
    if (!cells) continue;
    auto rows = sheet_texts(std::move(*cells), budget);
    if (!rows) continue;
    if (!answer.empty()) answer.emplace_back();
    std::move(rows->begin(), rows->end(), std::back_inserter(answer));
  }
  return answer;
}

}  // namespace corvane
