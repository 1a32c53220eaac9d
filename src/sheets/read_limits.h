// How much work one spreadsheet file may cause. Bank downloads are small;
// these bounds sit far above any real statement and only stop files built to
// exhaust the machine (zip bombs, cells repeated a billion times, a shared
// string copied into every cell).
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane::sheets {

// Zip archives (xlsx, xlsb, ods).
inline constexpr std::size_t kMaxArchiveEntries = 10'000;
inline constexpr std::size_t kMaxPartBytes = std::size_t{32} << 20;       // one decompressed part
inline constexpr std::size_t kMaxInflatedBytes = std::size_t{256} << 20;  // all parts read from one file

// xls sheets are records in one stream that needs no decompressing; sheets
// that point into the same records would have them walked again and again.
inline constexpr std::size_t kMaxRecordBytesWalked = std::size_t{256} << 20;

// Workbooks and sheets.
inline constexpr std::size_t kMaxSheets = 4'096;
inline constexpr std::uint32_t kMaxRows = 1'048'576;  // the grid of current spreadsheet programs
inline constexpr std::uint32_t kMaxColumns = 16'384;

// Everything held for the answer: typed cells, their texts and the rows.
inline constexpr std::size_t kMaxCells = 4'000'000;
inline constexpr std::size_t kMaxTextBytes = std::size_t{128} << 20;

}  // namespace corvane::sheets
