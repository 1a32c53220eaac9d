// read_sheet_rows and the sheet_rows command. The fixture workbooks in
// tests/fixtures/sheets/ were saved by LibreOffice, SheetJS and libxlsxwriter
// (scripts/make-sheet-fixtures.mjs): each gives the same rows in every
// format. Damaged and foreign files are refused with the command's texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/dispatcher.h"
#include "sheets/sheet_rows.h"
#include "sheets/workbook.h"
#include "sheets/xls_workbook.h"
#include "support/case_name.h"
#include "support/dispatch.h"
#include "support/fake_platform.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The text read_sheet_rows gives for every refused file except the empty one; the reader cases
// compare it exactly, the command cases by prefix.
const std::string kUnreadable = "Not a readable spreadsheet: Cannot detect file format";

// Reads a fixture as bytes from the source tree; an empty read is flagged as a failure naming the
// file, yet the empty vector is still returned so the case goes on and fails its own check.
Bytes fixture(const std::string& name) {
  std::string bytes = testing::read_file_text(std::filesystem::path(CORVANE_SOURCE_DIR) / "tests/fixtures/sheets" / name);
  EXPECT_FALSE(bytes.empty()) << name;
  return {bytes.begin(), bytes.end()};
}

// --- the fixture workbooks ------------------------------------------------------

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

// One fixture file with the rows read_sheet_rows must give across all of its sheets, and the sheet
// names open_workbook must list in order.
struct FixtureCase {
  std::string file;
  SheetRows rows;
  std::vector<std::string> sheet_names;
};

// Lets gtest print a failing case by its file name rather than dumping its whole row table.
void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.file; }

// Builds the rows of the many-rows fixtures: 300 rows whose amount is i times 1.5 with no trailing
// ".0", so i = 4 gives 4 / 2 * 3 = "6" and i = 3 gives 3 * 3 / 2 = 4 in integer division plus
// ".5", "4.5"; then one formula row and five rows of "7", 306 rows in all.
SheetRows many_rows() {
  SheetRows rows;
  for (int i = 1; i <= 300; ++i) {
    // i * 1.5
    std::string amount = i % 2 == 0 ? std::to_string(i / 2 * 3) : std::to_string(i * 3 / 2) + ".5";
    rows.push_back({"Row " + std::to_string(i) + " — détail détail détail détail", amount});
  }
  rows.push_back({"Row formula", "true", "6"});
  for (int i = 0; i < 5; ++i) rows.push_back({"7", "7", "7"});
  return rows;
}

// Every workbook file shares kWorkbookRows and the same three sheet names, so one table must come
// out of each format and each writer.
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

// Parameterized over fixture_cases(), so each test below runs once per file.
class Fixture : public ::testing::TestWithParam<FixtureCase> {};

// Compares the whole row table, so a lost empty row or an extra cell in any sheet fails the case.
TEST_P(Fixture, GivesTheWorkbooksRows) {
  auto rows = read_sheet_rows(fixture(GetParam().file));
  ASSERT_TRUE(rows.has_value()) << rows.error();
  EXPECT_EQ(*rows, GetParam().rows);
}

// Opens the workbook directly to check its sheet names, which the flattened row table does not
// show.
TEST_P(Fixture, NamesItsSheetsInOrder) {
  auto bytes = fixture(GetParam().file);
  auto workbook = sheets::open_workbook(bytes);
  ASSERT_TRUE(workbook.has_value()) << workbook.error();
  EXPECT_EQ((*workbook)->sheet_names(), GetParam().sheet_names);
}

// Test names come from the file name through case_name, so a failure names its fixture.
INSTANTIATE_TEST_SUITE_P(Files, Fixture, ::testing::ValuesIn(fixture_cases()),
                         [](const auto& info) { return testing::case_name(info.param.file); });

// --- refused files ------------------------------------------------------------------

Bytes text_bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Reads a little-endian 32-bit value; the top byte is widened to uint32 before its shift because a
// byte of 0x80 or more, promoted to int and shifted by 24, would not fit a signed int.
std::uint32_t le32(const Bytes& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Writes value little-endian into the four bytes at `at`, which must already exist in the vector.
void put_le32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// LibreOffice's xls files are compound files of 512-byte sectors whose
// directory fits in its first sector.
constexpr std::size_t kSector = 512;
// Sector numbers count from the block after the first 512 bytes, so sector 0 starts at byte 512
// and sector 2 at 1536.
std::size_t sector_offset(std::uint32_t sector) { return (sector + 1) * kSector; }

// The offset of the directory entry called `name` (ASCII).
std::size_t directory_entry(const Bytes& file, std::string_view name) {
  // The header field at 0x30 is taken as the directory's first sector; only that one sector is
  // searched.
  const std::size_t directory = sector_offset(le32(file, 0x30));
  // Entries are 128 bytes, so four are checked in the sector.
  for (std::size_t entry = directory; entry < directory + kSector; entry += 128) {
    // UTF-16 units, with a terminating NUL counted in the stored length.
    std::string stored;
    // Keeps the low byte of each UTF-16 unit and stops two bytes short of the stored length to
    // drop the NUL: "Workbook" stored as 18 bytes gives i = 0 to 14, eight characters.
    for (std::size_t i = 0; i + 2 < std::size_t{file[entry + 64]}; i += 2) stored.push_back(static_cast<char>(file[entry + i]));
    if (stored == name) return entry;
  }
  // Returns the directory start after flagging the failure so callers still index inside the file.
  ADD_FAILURE() << "no directory entry " << name;
  return directory;
}

Bytes xls_with_renamed_workbook_stream() {
  Bytes file = fixture("workbook-libreoffice.xls");
  // Byte 14 is the low byte of the eighth UTF-16 unit, the name's last letter, so no entry is
  // named "Workbook" any more.
  file[directory_entry(file, "Workbook") + 14] = 'z';  // "Workbooz"
  return file;
}

Bytes xls_whose_mini_stream_chain_loops() {
  Bytes file = fixture("workbook-libreoffice.xls");
  // The value at offset 116 of the root entry is used as the first sector of its chain.
  const std::uint32_t start = le32(file, directory_entry(file, "Root Entry") + 116);
  const std::size_t fat = sector_offset(le32(file, 0x4C));
  // Points the allocation table's entry for that sector at itself, so following the chain would
  // visit the same sector forever; the reader must stop and refuse rather than loop.
  put_le32(file, fat + 4 * start, start);
  return file;
}

// The record after the workbook's BOF turned into FILEPASS, the mark of a
// workbook encrypted with a password. The stream of many-rows starts in a
// sector of its own (it is past the mini stream's size).
Bytes xls_encrypted() {
  Bytes file = fixture("many-rows-libreoffice.xls");
  // The start sector can be turned into a file offset directly only because this stream lies
  // outside the mini stream, as noted above.
  const std::size_t stream = sector_offset(le32(file, directory_entry(file, "Workbook") + 116));
  EXPECT_EQ(file[stream], 0x09);
  EXPECT_EQ(file[stream + 1], 0x08);
  // A record has a 4-byte header whose last two bytes give the body length little-endian, so the
  // second record begins 4 plus that length after the stream start.
  const std::size_t second_record = stream + 4 + (file[stream + 2] | file[stream + 3] << 8);
  // Overwrites only the record's type and keeps its length, so the records after it stay aligned.
  file[second_record] = 0x2F;
  file[second_record + 1] = 0x00;
  return file;
}

// Cuts a fixture to its first count bytes; 1536 for the xls keeps the first 512-byte block and two
// sectors, enough to look like a compound file but not to read the workbook.
Bytes first_bytes(const std::string& name, std::size_t count) {
  Bytes file = fixture(name);
  file.resize(count);
  return file;
}

// Fills 4096 bytes from a fixed-seed linear congruential generator, taking bits above the lowest
// 16 of each state, so the same bytes come every run.
Bytes garbage() {
  Bytes bytes(4096);
  std::uint32_t state = 12345;
  for (auto& byte : bytes) {
    state = state * 1'103'515'245 + 12'345;
    byte = static_cast<std::uint8_t>(state >> 16);
  }
  return bytes;
}

// A file that must be refused, built lazily by `bytes`, with the exact error text expected.
struct RefusedCase {
  std::string name;
  std::function<Bytes()> bytes;
  std::string error;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class Refused : public ::testing::TestWithParam<RefusedCase> {};

// read_sheet_rows turns every cause but an empty file into kUnreadable, so these cases differ only
// in how the bytes are damaged.
TEST_P(Refused, WithItsErrorText) {
  auto rows = read_sheet_rows(GetParam().bytes());
  ASSERT_FALSE(rows.has_value());
  EXPECT_EQ(rows.error(), GetParam().error);
}

// Each case name is also the gtest name, so names must stay unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, Refused,
    ::testing::Values(
        RefusedCase{"EmptyFile", [] { return Bytes{}; }, "The file is empty."},
        RefusedCase{"CsvBytes", [] { return text_bytes("Name,Amount\nAsha Rao,1234\n"); }, kUnreadable},
        RefusedCase{"Garbage", garbage, kUnreadable},
        RefusedCase{"OneZeroByte", [] { return Bytes{0}; }, kUnreadable},
        RefusedCase{"PdfHeader", [] { return text_bytes("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n1 0 obj\n"); }, kUnreadable},
        RefusedCase{"CompoundFileSignatureOnly", [] { return Bytes{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}; },
                    kUnreadable},
        RefusedCase{"ZipSignatureOnly", [] { return text_bytes("PK\x03\x04"); }, kUnreadable},
        RefusedCase{"TruncatedXls", [] { return first_bytes("workbook-libreoffice.xls", 1536); }, kUnreadable},
        RefusedCase{"TruncatedXlsx", [] { return first_bytes("workbook-libreoffice.xlsx", 4000); }, kUnreadable},
        RefusedCase{"TruncatedOds", [] { return first_bytes("workbook-libreoffice.ods", 6000); }, kUnreadable},
        RefusedCase{"CompoundFileWithoutWorkbookStream", xls_with_renamed_workbook_stream, kUnreadable},
        RefusedCase{"CompoundFileWhoseChainLoops", xls_whose_mini_stream_chain_loops, kUnreadable},
        RefusedCase{"EncryptedXls", xls_encrypted, kUnreadable}),
    [](const auto& info) { return info.param.name; });

// The same damaged xls files, refused by the xls reader for the reason each
// was built to show.
class XlsRefused : public ::testing::TestWithParam<RefusedCase> {};

// Calls the xls reader directly, where each damaged file has its own message instead of the single
// text read_sheet_rows gives.
TEST_P(XlsRefused, ForItsReason) {
  const Bytes bytes = GetParam().bytes();
  auto workbook = sheets::open_xls_workbook(bytes);
  ASSERT_FALSE(workbook.has_value());
  EXPECT_EQ(workbook.error(), GetParam().error);
}

// The truncated file and the looping chain share one message, while bytes that are no compound
// file at all get another.
INSTANTIATE_TEST_SUITE_P(
    Files, XlsRefused,
    ::testing::Values(
        RefusedCase{"NoCompoundFile", [] { return text_bytes("Name\tAmount\n"); }, "Not a compound file"},
        RefusedCase{"Truncated", [] { return first_bytes("workbook-libreoffice.xls", 1536); },
                    "The compound file is damaged"},
        RefusedCase{"WithoutWorkbookStream", xls_with_renamed_workbook_stream,
                    "The compound file holds no Workbook stream"},
        RefusedCase{"ChainLoops", xls_whose_mini_stream_chain_loops, "The compound file is damaged"},
        RefusedCase{"Encrypted", xls_encrypted, "The workbook is protected by a password"}),
    [](const auto& info) { return info.param.name; });

// --- the command ---------------------------------------------------------------------

TEST(SheetRowsCommand, AnswersRowsOfTexts) {
  // Each command test builds its app on a fresh temporary directory.
  testing::TempDir dir;
  testing::TestApp test(dir.path());
  // The bytes go in as a JSON array of numbers under the "bytes" key, the form the command reads
  // its argument in.
  auto answer = testing::call_command(test.app, "sheet_rows", {{"bytes", fixture("serials-xlsxwriter.xlsx")}});
  ASSERT_TRUE(answer.has_value()) << answer.error();
  // The answer is an array of rows, each an array of strings, with dates written as ISO text
  // rather than serial numbers.
  EXPECT_EQ(answer->dump(), R"([["1899-12-31","1900-01-01","1900-02-28","1900-02-28","1900-03-01","2023-03-15"]])");
}

TEST(SheetRowsCommand, AnswersTheSameRowsAsTheReader) {
  testing::TempDir dir;
  testing::TestApp test(dir.path());
  const Bytes bytes = fixture("workbook-libreoffice.xlsx");
  auto answer = testing::call_command(test.app, "sheet_rows", {{"bytes", bytes}});
  ASSERT_TRUE(answer.has_value()) << answer.error();
  auto rows = read_sheet_rows(bytes);
  ASSERT_TRUE(rows.has_value()) << rows.error();
  // Reading the answer back as SheetRows checks that the command neither adds to nor drops from
  // the reader's rows.
  EXPECT_EQ(answer->get<SheetRows>(), *rows);
}

// A bad call: its JSON arguments and how its error text must begin.
struct CommandErrorCase {
  std::string name;
  nlohmann::json args;
  std::string error_start;
};

void PrintTo(const CommandErrorCase& c, std::ostream* out) { *out << c.name; }

class SheetRowsCommandError : public ::testing::TestWithParam<CommandErrorCase> {};

TEST_P(SheetRowsCommandError, AnswersTheText) {
  testing::TempDir dir;
  testing::TestApp test(dir.path());
  auto answer = testing::call_command(test.app, "sheet_rows", GetParam().args);
  ASSERT_FALSE(answer.has_value()) << answer->dump();
  // Compared by prefix because the argument-reading texts end with a detail these cases do not
  // fix.
  EXPECT_TRUE(answer.error().starts_with(GetParam().error_start)) << answer.error();
}

// An empty array reaches the reader and gets its empty-file text, while a missing key, text in
// place of a list or a number above 255 fail while the arguments are read.
INSTANTIATE_TEST_SUITE_P(
    Calls, SheetRowsCommandError,
    ::testing::Values(
        CommandErrorCase{"EmptyList", {{"bytes", nlohmann::json::array()}}, "The file is empty."},
        CommandErrorCase{"CsvBytes", {{"bytes", text_bytes("a,b\n1,2\n")}}, kUnreadable},
        CommandErrorCase{"MissingBytes",
                         nlohmann::json::object(),
                         "invalid args `bytes` for command `sheet_rows`: command sheet_rows missing required key bytes"},
        CommandErrorCase{"BytesAsText", {{"bytes", "PK"}}, "invalid args `bytes` for command `sheet_rows`: "},
        CommandErrorCase{"NotAByte", {{"bytes", {80, 75, 300}}}, "invalid args `bytes` for command `sheet_rows`: "}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace corvane
