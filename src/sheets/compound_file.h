// The compound file container (the "OLE2" structured storage that holds an
// xls workbook): a small FAT file system inside one file.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::sheets {

// The bytes of the stream called `name` (compared without regard to ASCII
// case) among the root storage's own children; streams inside sub-storages,
// such as embedded objects, are not searched. Fails with an error text when
// `file` is not a compound file, is damaged, or has no such stream. Every
// chain is checked against the file's size and walked at most once per
// sector, so a damaged or hostile file costs no more than its own size.
[[nodiscard]] std::expected<std::vector<std::uint8_t>, std::string> read_compound_stream(
    std::span<const std::uint8_t> file, std::string_view name);

}  // namespace corvane::sheets
