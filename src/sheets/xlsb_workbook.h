// The reader of xlsb workbooks: BIFF12 records in the parts of a zip package.
#pragma once

#include <cstdint>
#include <span>

#include "sheets/workbook.h"

namespace corvane::sheets {

// Opens `bytes` as an xlsb workbook, or fails with an error text saying why it
// is not one. REQUIRES: `bytes` outlive the workbook.
[[nodiscard]] OpenedWorkbook open_xlsb_workbook(std::span<const std::uint8_t> bytes);

}  // namespace corvane::sheets
