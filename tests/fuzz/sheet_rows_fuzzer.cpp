// libFuzzer target: any bytes through read_sheet_rows, as the sheet_rows
// command would take them, and the same bytes inside the fixture workbooks
// (fixture_variants.h). Besides crashes, leaks and undefined behaviour (the
// sanitizers), it stops on answers the page could not use: a text that is not
// valid UTF-8 (the JSON writer throws) or a row that ends in an empty text.
#include <cstddef>
#include <cstdint>
#include <span>

#include <nlohmann/json.hpp>

#include "fixture_variants.h"
#include "sheets/sheet_rows.h"

namespace {
void read_and_check(std::span<const std::uint8_t> bytes) {
  auto rows = corvane::read_sheet_rows(bytes);
  if (!rows) return;
  for (const auto& row : *rows) {
    if (!row.empty() && row.back().empty()) __builtin_trap();
  }
  (void)nlohmann::json(*rows).dump();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane::fuzzing::load_fixture_parts(CORVANE_SHEET_FIXTURES);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  read_and_check(input);
  for (const auto& variant : corvane::fuzzing::fixture_variants(input)) read_and_check(variant);
  return 0;
}
