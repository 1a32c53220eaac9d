// The fixture workbooks in tests/fixtures/sheets/, saved by LibreOffice,
// SheetJS and libxlsxwriter (scripts/make-sheet-fixtures.mjs): each workbook
// gives the same rows in every format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sheets/sheet_rows.h"
#include "sheets/workbook.h"

namespace corvane {
namespace {

std::vector<std::uint8_t> fixture(const std::string& name) {
  std::ifstream file(std::filesystem::path(CORVANE_SOURCE_DIR) / "tests/fixtures/sheets" / name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return {std::istreambuf_iterator<char>(file), {}};
}

const SheetRows kWorkbookRows = {
    // Holdings, from A1.
    {"Name", "Amount", "Opened", "Updated", "Active", "Note"},
    {"Asha Rao", "1234", "2023-03-15", "2023-03-15", "true", "padded"},
    {"साक्षी ₹ café 🙂", "1234.5", "2024-02-29", "2024-02-29", "false"},  // then #N/A
    {},
    {"Ravi", "", "1999-12-31", "", "", "blank in between"},
    {"150000000000000000000", "1000000000000000", "123456789012345", "-0.25", "0.1", "0.0000001", "250000", "-17"},
    {"x"},  // then spaces and #DIV/0!
    {},     // spaces, a no-break and an ideographic space, and #N/A
    {"Total", "2469.5"},
    {},
    // Deposits ₹, from C5, with a formatted empty cell at A1.
    {"Bank", "Principal", "Opened"},
    {"SBI", "100000", "2022-04-01"},
    {"HDFC — ₹", "250000.75", "2021-12-31"},
    {"ICICI"},  // then two formatted empty cells
    {},         // the empty third sheet
};

struct FixtureCase {
  std::string file;
  SheetRows rows;
  std::vector<std::string> sheet_names;
};

std::string case_name(const std::string& file) {
  std::string name;
  for (char c : file) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

SheetRows many_rows() {
  SheetRows rows;
  for (int i = 1; i <= 300; ++i) {
    // i * 1.5
    std::string amount = i % 2 == 0 ? std::to_string(i / 2 * 3) : std::to_string(i * 3 / 2) + ".5";
    rows.push_back({"Row " + std::to_string(i), amount});
  }
  for (int i = 0; i < 5; ++i) rows.push_back({"7", "7", "7"});
  return rows;
}

std::vector<FixtureCase> fixture_cases() {
  const std::vector<std::string> workbook_sheets = {"Holdings", "Deposits ₹", "Empty"};
  std::vector<FixtureCase> cases;
  for (std::string file : {"workbook-libreoffice.xls", "workbook-libreoffice.xlsx", "workbook-libreoffice.ods",
                           "workbook-sheetjs.xlsb", "workbook-sheetjs-inline-strings.xlsb", "workbook-xlsxwriter.xlsx"}) {
    cases.push_back({file, kWorkbookRows, workbook_sheets});
  }
  // A date at serial 0 of the 1904 date system is 1904-01-01.
  for (std::string file : {"dates-1904-libreoffice.xls", "dates-1904-libreoffice.xlsx", "dates-1904-libreoffice.ods"}) {
    cases.push_back({file, {{"1904-01-01", "2023-03-15", "2023-03-15", "42"}}, {"Dates"}});
  }
  // Serials 0.5, 1, 59, 60, 61 and 45000 formatted as dates.
  cases.push_back({"serials-xlsxwriter.xlsx",
                   {{"1899-12-31", "1900-01-01", "1900-02-28", "1900-02-28", "1900-03-01", "2023-03-15"}},
                   {"Serials"}});
  for (std::string file : {"many-rows-libreoffice.xls", "many-rows-libreoffice.xlsx", "many-rows-libreoffice.ods"}) {
    cases.push_back({file, many_rows(), {"Rows"}});
  }
  return cases;
}

class Fixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(Fixture, GivesTheWorkbooksRows) {
  auto rows = read_sheet_rows(fixture(GetParam().file));
  ASSERT_TRUE(rows.has_value()) << rows.error();
  EXPECT_EQ(*rows, GetParam().rows);
}

TEST_P(Fixture, NamesItsSheetsInOrder) {
  auto bytes = fixture(GetParam().file);
  auto workbook = sheets::open_workbook(bytes);
  ASSERT_TRUE(workbook.has_value()) << workbook.error();
  EXPECT_EQ((*workbook)->sheet_names(), GetParam().sheet_names);
}

INSTANTIATE_TEST_SUITE_P(Files, Fixture, ::testing::ValuesIn(fixture_cases()),
                         [](const auto& info) { return case_name(info.param.file); });

}  // namespace
}  // namespace corvane
