// The fuzz input placed inside real workbooks, so that mutations reach the
// parsers behind the containers: a byte changed in a zip fails its checksum,
// and the sheet XML or records inside are never parsed. Each variant is a
// fixture with one part replaced by the input, built in memory.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace corvane::fuzzing {

// Loads the fixture workbooks from `fixtures` (a folder); aborts when it
// cannot, so that a fuzzing session never runs without them.
void load_fixture_parts(const char* fixtures);

// `input` as the first worksheet of an xlsx, as the content.xml of an ods,
// as the first worksheet of an xlsb, and as the Workbook stream of an xls.
std::vector<std::vector<std::uint8_t>> fixture_variants(std::span<const std::uint8_t> input);

}  // namespace corvane::fuzzing
