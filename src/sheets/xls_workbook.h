// The reader of xls workbooks: BIFF8 records in the Workbook stream of a compound file.
#pragma once

#include <cstdint>
#include <span>

#include "sheets/workbook.h"

namespace corvane::sheets {

// Opens `bytes` as an xls workbook, or fails with an error text saying why it
// is not one. REQUIRES: `bytes` outlive the workbook.
[[nodiscard]] OpenedWorkbook open_xls_workbook(std::span<const std::uint8_t> bytes);

}  // namespace corvane::sheets
