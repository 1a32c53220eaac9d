// The reader of ods workbooks: the content.xml part of an OpenDocument spreadsheet.
#pragma once

#include <cstdint>
#include <span>

#include "sheets/workbook.h"

namespace corvane::sheets {

// Opens `bytes` as an ods workbook, or fails with an error text saying why it
// is not one. REQUIRES: `bytes` outlive the workbook.
[[nodiscard]] OpenedWorkbook open_ods_workbook(std::span<const std::uint8_t> bytes);

}  // namespace corvane::sheets
