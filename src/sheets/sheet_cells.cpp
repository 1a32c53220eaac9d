/*
 * Checks each new cell against the grid and the budget shared by its caller before storing it, so
 * every sheet read with one budget counts toward the same limit.
 */
#include "sheets/sheet_cells.h"

namespace corvane::sheets {

namespace {
// The text bytes a value carries: strings and ISO texts count their length, every other kind
// counts zero.
std::size_t text_bytes(const CellValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return text->size();
  if (const auto* date = std::get_if<IsoDateTime>(&value)) return date->text.size();
  if (const auto* duration = std::get_if<IsoDuration>(&value)) return duration->text.size();
  return 0;
}
}  // namespace

std::expected<void, std::string> SheetCells::add(std::uint64_t row, std::uint64_t column, CellValue value) {
  // The grid checks run first, so the budget is spent only on cells that fit, and the casts below
  // never truncate.
  if (row >= kMaxRows || column >= kMaxColumns || !budget_.spend(1, text_bytes(value))) {
    return std::unexpected(std::string(kSheetTooLarge));
  }
  cells_.push_back({static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column), std::move(value)});
  return {};
}

}  // namespace corvane::sheets
