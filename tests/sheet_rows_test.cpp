// read_sheet_rows on files it must refuse, and the sheet_rows command
// through the dispatcher.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "lib/dispatcher.h"
#include "sheets/sheet_rows.h"
#include "sheets/xls_workbook.h"
#include "support/dispatch.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kUnreadable = "Not a readable spreadsheet: Cannot detect file format";

Bytes fixture(const std::string& name) {
  std::ifstream file(std::filesystem::path(CORVANE_SOURCE_DIR) / "tests/fixtures/sheets" / name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return {std::istreambuf_iterator<char>(file), {}};
}

Bytes text_bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::uint32_t le32(const Bytes& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void put_le32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// LibreOffice's xls files are compound files of 512-byte sectors whose
// directory fits in its first sector.
constexpr std::size_t kSector = 512;
std::size_t sector_offset(std::uint32_t sector) { return (sector + 1) * kSector; }

// The offset of the directory entry called `name` (ASCII).
std::size_t directory_entry(const Bytes& file, std::string_view name) {
  const std::size_t directory = sector_offset(le32(file, 0x30));
  for (std::size_t entry = directory; entry < directory + kSector; entry += 128) {
    // UTF-16 units, with a terminating NUL counted in the stored length.
    std::string stored;
    for (std::size_t i = 0; i + 2 < std::size_t{file[entry + 64]}; i += 2) stored.push_back(static_cast<char>(file[entry + i]));
    if (stored == name) return entry;
  }
  ADD_FAILURE() << "no directory entry " << name;
  return directory;
}

Bytes xls_with_renamed_workbook_stream() {
  Bytes file = fixture("workbook-libreoffice.xls");
  file[directory_entry(file, "Workbook") + 14] = 'z';  // "Workbooz"
  return file;
}

Bytes xls_whose_mini_stream_chain_loops() {
  Bytes file = fixture("workbook-libreoffice.xls");
  const std::uint32_t start = le32(file, directory_entry(file, "Root Entry") + 116);
  const std::size_t fat = sector_offset(le32(file, 0x4C));
  put_le32(file, fat + 4 * start, start);
  return file;
}

// The record after the workbook's BOF turned into FILEPASS, the mark of a
// workbook encrypted with a password. The stream of many-rows starts in a
// sector of its own (it is past the mini stream's size).
Bytes xls_encrypted() {
  Bytes file = fixture("many-rows-libreoffice.xls");
  const std::size_t stream = sector_offset(le32(file, directory_entry(file, "Workbook") + 116));
  EXPECT_EQ(file[stream], 0x09);
  EXPECT_EQ(file[stream + 1], 0x08);
  const std::size_t second_record = stream + 4 + (file[stream + 2] | file[stream + 3] << 8);
  file[second_record] = 0x2F;
  file[second_record + 1] = 0x00;
  return file;
}

Bytes first_bytes(const std::string& name, std::size_t count) {
  Bytes file = fixture(name);
  file.resize(count);
  return file;
}

Bytes garbage() {
  Bytes bytes(4096);
  std::uint32_t state = 12345;
  for (auto& byte : bytes) {
    state = state * 1'103'515'245 + 12'345;
    byte = static_cast<std::uint8_t>(state >> 16);
  }
  return bytes;
}

struct RefusedCase {
  std::string name;
  std::function<Bytes()> bytes;
  std::string error;
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, WithItsErrorText) {
  auto rows = read_sheet_rows(GetParam().bytes());
  ASSERT_FALSE(rows.has_value());
  EXPECT_EQ(rows.error(), GetParam().error);
}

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

TEST_P(XlsRefused, ForItsReason) {
  const Bytes bytes = GetParam().bytes();
  auto workbook = sheets::open_xls_workbook(bytes);
  ASSERT_FALSE(workbook.has_value());
  EXPECT_EQ(workbook.error(), GetParam().error);
}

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

TEST(SheetRowsCommand, AnswersRowsOfTexts) {
  testing::TempDir dir;
  testing::TestApp test(dir.path());
  auto answer = testing::call_command(test.app, "sheet_rows", {{"bytes", fixture("serials-xlsxwriter.xlsx")}});
  ASSERT_TRUE(answer.has_value()) << answer.error();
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
  EXPECT_EQ(answer->get<SheetRows>(), *rows);
}

struct CommandErrorCase {
  std::string name;
  nlohmann::json args;
  std::string error_start;
};

class SheetRowsCommandError : public ::testing::TestWithParam<CommandErrorCase> {};

TEST_P(SheetRowsCommandError, AnswersTheText) {
  testing::TempDir dir;
  testing::TestApp test(dir.path());
  auto answer = testing::call_command(test.app, "sheet_rows", GetParam().args);
  ASSERT_FALSE(answer.has_value()) << answer->dump();
  EXPECT_TRUE(answer.error().starts_with(GetParam().error_start)) << answer.error();
}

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
