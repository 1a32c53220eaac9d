/*
 * Chooses a format reader by trying each opener on the same bytes in turn; the first one that
 * succeeds wins.
 */
#include "sheets/workbook.h"

#include "sheets/ods_workbook.h"
#include "sheets/xls_workbook.h"
#include "sheets/xlsb_workbook.h"
#include "sheets/xlsx_workbook.h"

namespace corvane::sheets {

OpenedWorkbook open_workbook(std::span<const std::uint8_t> bytes) {
  for (auto open : {open_xls_workbook, open_xlsx_workbook, open_xlsb_workbook, open_ods_workbook}) {
    // A reader's own error text is dropped here; only kUnknownFormat reaches the caller.
    if (auto workbook = open(bytes)) return workbook;
  }
  return std::unexpected(std::string(kUnknownFormat));
}

}  // namespace corvane::sheets
