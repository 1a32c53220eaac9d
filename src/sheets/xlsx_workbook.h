// The reader of xlsx workbooks: Office Open XML parts in a zip package.
#pragma once

#include <cstdint>
#include <span>

#include "sheets/workbook.h"

namespace corvane::sheets {

// Opens `bytes` as an xlsx workbook, or fails with an error text saying why it
// is not one. REQUIRES: `bytes` outlive the workbook.
[[nodiscard]] OpenedWorkbook open_xlsx_workbook(std::span<const std::uint8_t> bytes);

}  // namespace corvane::sheets
