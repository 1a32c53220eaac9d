// read_sheet_rows: the bytes of an xls, xlsx, xlsb or ods file as plain rows
// of cell texts, the answer of the sheet_rows command.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace corvane {

using SheetRows = std::vector<std::vector<std::string>>;

// Every sheet's used range (from the first row and column that hold a value
// to the last), in workbook order, each cell turned into text by cell_text()
// and each row cut after its last non-empty text (a row may end up empty).
// Before each sheet's rows stands one empty row when rows stand before it. A
// sheet that cannot be read (a chart sheet, a damaged part, more cells than
// the file's budget allows) is passed over without a word.
//
// Fails with "The file is empty." when `bytes` is empty, and with
// "Not a readable spreadsheet: " followed by the reader's error text
// ("Cannot detect file format") when no reader accepts the bytes. Writes
// nothing anywhere; takes no lock.
[[nodiscard]] std::expected<SheetRows, std::string> read_sheet_rows(std::span<const std::uint8_t> bytes);

}  // namespace corvane
