// Readers against packages built here, small enough to show one behaviour
// each: what the fixture tools do not write (chart sheets, row groups,
// 1904 xlsb, escapes), and hostile files that must cost no more than the
// limits allow (zip bombs, repeat counts, cells outside the grid).
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "sheets/ods_workbook.h"
#include "sheets/read_limits.h"
#include "sheets/sheet_rows.h"
#include "sheets/workbook.h"
#include "support/file_text.h"
#include "support/temp_dir.h"
#include "support/zip_fixture.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Parts = std::vector<std::pair<std::string, std::string>>;

// read_sheet_rows gives this same message for a zip that is no known format, an archive with too
// many entries and a workbook with too many sheets, so these tests check only that the message
// matches.
const std::string kUnreadable = "Not a readable spreadsheet: Cannot detect file format";

// A zip archive of `parts` (name, content), deflated.
Bytes zip_of(const Parts& parts) {
  // write_zip writes to a path, so the archive goes through a file in a temporary directory. Its
  // bytes are read back before dir goes out of scope.
  testing::TempDir dir;
  testing::write_zip(dir.path() / "package.zip", parts);
  std::string bytes = testing::read_file_text(dir.path() / "package.zip");
  return {bytes.begin(), bytes.end()};
}

// A failed read is reported here but turns into an empty SheetRows, so the caller's comparison
// fails too. An empty result expected by a Limits test therefore means every sheet was passed over
// and not that the read failed, because a failure would already have been recorded here.
SheetRows rows_of(const Bytes& bytes) {
  auto rows = read_sheet_rows(bytes);
  EXPECT_TRUE(rows.has_value()) << rows.error();
  return rows.value_or(SheetRows{});
}

// --- xlsx ---------------------------------------------------------------------

constexpr const char* kRelationshipBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Relationship ids are rId1, rId2 and so on in vector order, so any r:id written elsewhere depends
// on this order. Each type is appended to kRelationshipBase, so callers pass only its last
// segment, such as "worksheet". Targets are written as given, relative or absolute.
std::string relationships(const std::vector<std::pair<std::string, std::string>>& type_and_target) {
  std::string xml = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
  for (std::size_t i = 0; i < type_and_target.size(); ++i) {
    xml += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + kRelationshipBase +
           type_and_target[i].first + "\" Target=\"" + type_and_target[i].second + "\"/>";
  }
  return xml + "</Relationships>";
}

// An empty argument gives a worksheet with no rows.
std::string worksheet(const std::string& rows) {
  return R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + rows +
         "</sheetData></worksheet>";
}

struct XlsxSheet {
  std::string xml;
  // The relationship type suffix; "chartsheet" puts a sheet that is not a worksheet among the
  // others.
  std::string type = "worksheet";
};

// Tests build this by aggregate initialisation in field order: sheets, workbookPr attributes,
// styles XML, shared strings XML.
struct Xlsx {
  std::vector<XlsxSheet> sheets;
  std::string workbook_properties;  // attributes of <workbookPr>
  std::string styles;               // the styles part, when there is one
  std::string shared_strings;       // the shared strings part, when there is one

  [[nodiscard]] Bytes bytes() const { return zip_of(parts()); }

  // Sheet i (0-based) gets part worksheets/sheet(i+1).xml, name S(i+1) and relationship rId(i+1).
  // Because the sheets enter targets first, their ids match the r:id in entries. With two sheets
  // and a styles part, rId1 and rId2 are the sheets and rId3 is the styles.
  [[nodiscard]] Parts parts() const {
    Parts parts{{"_rels/.rels", relationships({{"officeDocument", "xl/workbook.xml"}})}};
    std::vector<std::pair<std::string, std::string>> targets;
    std::string entries;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      std::string part = "worksheets/sheet" + std::to_string(i + 1) + ".xml";
      targets.emplace_back(sheets[i].type, part);
      parts.emplace_back("xl/" + part, sheets[i].xml);
      entries += "<sheet name=\"S" + std::to_string(i + 1) + "\" sheetId=\"" + std::to_string(i + 1) + "\" r:id=\"rId" +
                 std::to_string(i + 1) + "\"/>";
    }
    // An empty string leaves the part and its relationship out altogether, so most tests run with
    // no styles and no shared strings.
    if (!styles.empty()) {
      targets.emplace_back("styles", "styles.xml");
      parts.emplace_back("xl/styles.xml", styles);
    }
    if (!shared_strings.empty()) {
      targets.emplace_back("sharedStrings", "sharedStrings.xml");
      parts.emplace_back("xl/sharedStrings.xml", shared_strings);
    }
    // This is written last, once targets lists every sheet and optional part.
    parts.emplace_back("xl/_rels/workbook.xml.rels", relationships(targets));
    parts.emplace_back("xl/workbook.xml",
                       R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                       R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                       "<workbookPr " + workbook_properties + "/><sheets>" + entries + "</sheets></workbook>");
    return parts;
  }
};

// Style index 0 uses format 0 and index 1 uses built-in format 14. The tests mark a cell as a date
// with s="1".
constexpr const char* kDateStyles =
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)";

// A row or cell without r takes the position after the previous one: the unnumbered row becomes
// row 3, and the unnumbered cell after B2 becomes C2. The output starts at the first used row and
// column, so row 1 is dropped while column A stays as "" because A3 holds a value.
TEST(XlsxReader, RowsAndCellsWithoutNumbersFollowThePreviousOnes) {
  Xlsx book{{{worksheet(R"(<row r="2"><c r="B2"><v>1</v></c><c><v>2</v></c></row>)"
                        R"(<row><c><v>3</v></c><c r="D3"><v>4</v></c></row>)")}}};
  EXPECT_EQ(rows_of(book.bytes()), (SheetRows{{"", "1", "2"}, {"3", "", "", "4"}}));
}

// Row 1 comes out first although it appears second, A2 comes before C2, and B1 reads "5" from its
// second copy.
TEST(XlsxReader, CellsOutOfOrderAreSortedAndTheLaterOfTwoCopiesCounts) {
  Xlsx book{{{worksheet(R"(<row r="2"><c r="C2"><v>3</v></c><c r="A2"><v>1</v></c></row>)"
                        R"(<row r="1"><c r="B1"><v>4</v></c><c r="B1"><v>5</v></c></row>)")}}};
  EXPECT_EQ(rows_of(book.bytes()), (SheetRows{{"", "5"}, {"1", "", "3"}}));
}

// Columns in order: inline text joins its runs and skips the rPh reading; a str formula shows its
// cached value with _xHHHH_ escapes decoded, and _x005F_ stands for a literal underscore, so
// _x005F_x0041_ stays as the text _x0041_; t="b" gives true; t="d" keeps the date part; an error
// is blank; shared string 0 is trimmed to "shared"; H1 is a date through style 1; an unparseable
// number is blank; the exponent is written out.
TEST(XlsxReader, CellKinds) {
  Xlsx book{{{worksheet(R"(<row r="1">)"
                        R"(<c r="A1" t="inlineStr"><is><t>in</t><r><t>line</t></r><rPh><t>reading</t></rPh></is></c>)"
                        R"(<c r="B1" t="str"><f>A1</f><v>line_x000D__x000A_two_x005F_x0041_</v></c>)"
                        R"(<c r="C1" t="b"><v>1</v></c>)"
                        R"(<c r="D1" t="d"><v>2023-03-15T10:30:00</v></c>)"
                        R"(<c r="E1" t="e"><v>#REF!</v></c>)"
                        R"(<c r="F1" t="s"><v>0</v></c>)"
                        R"(<c r="G1" t="s"><v>7</v></c>)"  // no such shared string: blank
                        R"(<c r="H1" s="1"><v>45000.5</v></c>)"
                        R"(<c r="I1"><v>not a number</v></c>)"
                        R"(<c r="J1" t="n"><v>1.5E+020</v></c>)"
                        "</row>")}},
            "",
            kDateStyles,
            R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t xml:space="preserve"> shared </t></si></sst>)"};
  EXPECT_EQ(rows_of(book.bytes()), (SheetRows{{"inline", "line\r\ntwo_x0041_", "true", "2023-03-15", "", "shared", "",
                                               "2023-03-15", "", "150000000000000000000"}}));
}

TEST(XlsxReader, Dates1904) {
  // date1904="1" in workbookPr switches the serial base, so serial 0 becomes 1904-01-01 and not
  // 1899-12-31.
  Xlsx book{{{worksheet(R"(<row r="1"><c r="A1" s="1"><v>0</v></c></row>)")}}, R"(date1904="1")", kDateStyles};
  EXPECT_EQ(rows_of(book.bytes()), (SheetRows{{"1904-01-01"}}));
}

// One empty row goes between consecutive worksheets, and the chartsheet adds neither rows nor a
// separator. The empty last worksheet therefore contributes only the separator in front of it.
TEST(XlsxReader, ChartSheetsArePassedOverWithoutASeparator) {
  Xlsx book{{{worksheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)")},
             {"<chartsheet/>", "chartsheet"},
             {worksheet(R"(<row r="1"><c r="A1"><v>2</v></c></row>)")},
             {worksheet("")}}};
  EXPECT_EQ(rows_of(book.bytes()), (SheetRows{{"1"}, {}, {"2"}, {}}));
}

// Passes only if the reader follows relationships instead of fixed paths. The workbook is named
// book.xml, absolute targets resolve from the package root, "sheets/.." collapses to reach
// xl/data/one.xml, and elements are matched by namespace even with the x: and rel: prefixes.
TEST(XlsxReader, PrefixedNamesAndAbsoluteTargets) {
  Parts parts{
      {"_rels/.rels", relationships({{"officeDocument", "/xl/book.xml"}})},
      {"xl/_rels/book.xml.rels", relationships({{"worksheet", "/xl/sheets/../data/one.xml"}})},
      {"xl/book.xml", R"(<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                      R"(xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                      R"(<x:sheets><x:sheet name="One" sheetId="1" rel:id="rId1"/></x:sheets></x:workbook>)"},
      {"xl/data/one.xml", R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                          R"(<x:sheetData><x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>ok</x:t></x:is></x:c>)"
                          R"(</x:row></x:sheetData></x:worksheet>)"}};
  EXPECT_EQ(rows_of(zip_of(parts)), (SheetRows{{"ok"}}));
}

TEST(XlsxReader, ANonWorkbookZipIsRefused) {
  // A valid zip with no officeDocument relationship is not taken as any format.
  auto rows = read_sheet_rows(zip_of({{"hello.txt", "hello"}}));
  ASSERT_FALSE(rows.has_value());
  EXPECT_EQ(rows.error(), kUnreadable);
}

// --- ods ----------------------------------------------------------------------------

Bytes ods_of(const std::string& tables) {
  // Builds the smallest ODS used here: a mimetype entry and a content.xml declaring the office,
  // table, text and calcext prefixes that the test XML uses, with the given tables inside
  // office:spreadsheet.
  return zip_of({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                 {"content.xml",
                  R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
                  R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
                  R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
                  R"(xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0">)"
                  "<office:body><office:spreadsheet>" + tables +
                      "</office:spreadsheet></office:body></office:document-content>"}});
}

// Every table gets the same name, "T".
std::string ods_table(const std::string& rows) { return "<table:table table:name=\"T\">" + rows + "</table:table>"; }

// A string-typed cell whose content is the given paragraph XML.
std::string ods_text(const std::string& paragraphs) {
  return R"(<table:table-cell office:value-type="string">)" + paragraphs + "</table:table-cell>";
}

// In the first cell, text:s with c="2" gives two spaces, text:tab a tab and text:line-break a
// newline. Paragraphs join with a newline, raw white space inside a paragraph collapses to one
// space and is trimmed, and the annotation is left out. Spans and links give their text, and
// office:string-value wins over the shown paragraph.
TEST(OdsReader, ParagraphText) {
  const std::string row = "<table:table-row>" +
                          ods_text("<text:p>a<text:s text:c=\"2\"/>b<text:tab/>c<text:line-break/>d</text:p>"
                                   "<text:p>second   \n line  </text:p>"
                                   "<office:annotation><text:p>a note</text:p></office:annotation>") +
                          ods_text("<text:p><text:span>x</text:span> <text:span><text:a>y</text:a></text:span></text:p>") +
                          R"(<table:table-cell office:value-type="string" office:string-value="the value"><text:p>shown</text:p></table:table-cell>)" +
                          "</table:table-row>";
  EXPECT_EQ(rows_of(ods_of(ods_table(row))), (SheetRows{{"a  b\tc\nd\nsecond line", "x y", "the value"}}));
}

// Time text is kept as written and the date is cut to its date part. The percentage and currency
// values give the raw number, not 12.5% or a currency sign. The error cell is blank despite its
// "#N/A" paragraph. The spanned cell fills one column and the covered cell an empty one, so "1"
// lands tenth.
TEST(OdsReader, CellKinds) {
  const std::string row =
      "<table:table-row>"
      R"(<table:table-cell office:value-type="time" office:time-value="PT10H30M00S"/>)"
      R"(<table:table-cell office:value-type="date" office:date-value="2023-03-15T10:30:00"/>)"
      R"(<table:table-cell office:value-type="percentage" office:value="0.125"/>)"
      R"(<table:table-cell office:value-type="currency" office:value="99.5"/>)"
      R"(<table:table-cell office:value-type="boolean" office:boolean-value="false"/>)"
      R"(<table:table-cell office:value-type="float" office:value="1.5E+020"/>)"
      R"~(<table:table-cell table:formula="of:=NA()" office:value-type="string" office:string-value="" calcext:value-type="error"><text:p>#N/A</text:p></table:table-cell>)~"
      R"(<table:table-cell table:number-columns-spanned="2" office:value-type="string"><text:p>merged</text:p></table:table-cell>)"
      "<table:covered-table-cell/>"
      R"(<table:table-cell office:value-type="float" office:value="1"/>)"
      "</table:table-row>";
  EXPECT_EQ(rows_of(ods_of(ods_table(row))),
            (SheetRows{{"PT10H30M00S", "2023-03-15", "0.125", "99.5", "false", "150000000000000000000", "", "merged",
                        "", "1"}}));
}

// Header rows and nested row groups are read in document order. The column declaration adds no
// row.
TEST(OdsReader, RowsInsideGroupsAndHeaders) {
  auto text_row = [](const std::string& text) { return "<table:table-row>" + ods_text("<text:p>" + text + "</text:p>") + "</table:table-row>"; };
  const std::string rows = "<table:table-column table:number-columns-repeated=\"3\"/>"
                           "<table:table-header-rows>" + text_row("head") + "</table:table-header-rows>"
                           "<table:table-row-group><table:table-row-group>" + text_row("inner") +
                           "</table:table-row-group>" + text_row("outer") + "</table:table-row-group>" + text_row("last");
  EXPECT_EQ(rows_of(ods_of(ods_table(rows))), (SheetRows{{"head"}, {"inner"}, {"outer"}, {"last"}}));
}

TEST(OdsReader, RepeatedValuesAreExpandedAndRepeatedEmptiesOnlyMoveOn) {
  const std::string rows =
      // A million empty rows and sixteen thousand empty cells cost nothing
      // and start no range.
      R"(<table:table-row table:number-rows-repeated="1000000"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>)"
      R"(<table:table-row><table:table-cell table:number-columns-repeated="16000"/>)"
      R"(<table:table-cell office:value-type="string"><text:p>far</text:p></table:table-cell></table:table-row>)"
      R"(<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="16000"/>)"
      R"(<table:table-cell office:value-type="float" office:value="7" table:number-columns-repeated="3"/></table:table-row>)";
  // The used range starts at column 16001, so "far" comes first. The repeated row of 7s expands
  // into two rows of three.
  EXPECT_EQ(rows_of(ods_of(ods_table(rows))), (SheetRows{{"far"}, {"7", "7", "7"}, {"7", "7", "7"}}));
}

TEST(OdsReader, ANonSpreadsheetDocumentIsRefused) {
  // The body holds office:text instead of office:spreadsheet. open_ods_workbook is called directly
  // so its own message can be checked.
  Bytes text_document = zip_of({{"content.xml", R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0">)"
                                                R"(<office:body><office:text/></office:body></office:document-content>)"}});
  auto workbook = sheets::open_ods_workbook(text_document);
  ASSERT_FALSE(workbook.has_value());
  EXPECT_EQ(workbook.error(), "The document is not a spreadsheet");
}

// --- xlsb ----------------------------------------------------------------------------

std::string varint(std::uint32_t value, int max_bytes) {
  // Base-128 little-endian: seven bits per byte, with the high bit set while more bytes follow.
  // The last allowed byte never gets that bit, which caps the value at 14 bits for max_bytes 2.
  // For example, 617 becomes 0xE9 0x04.
  std::string out;
  for (int i = 0; i < max_bytes; ++i) {
    std::uint8_t byte = value & 0x7F;
    value >>= 7;
    if (value != 0 && i + 1 < max_bytes) byte |= 0x80;
    out.push_back(static_cast<char>(byte));
    if ((byte & 0x80) == 0) break;
  }
  return out;
}

// The type varint, then the payload length varint, then the payload; the default empty payload
// gives a bare header.
std::string record(std::uint32_t type, const std::string& payload = "") {
  return varint(type, 2) + varint(static_cast<std::uint32_t>(payload.size()), 4) + payload;
}

// Little-endian byte order, as are u32 below and the counts written by wide.
std::string u16(std::uint16_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }
std::string u32(std::uint32_t value) { return u16(value & 0xFFFF) + u16(value >> 16); }
// The eight bytes of the double as they are held in memory.
std::string f64(double value) {
  std::string out(8, '\0');
  std::memcpy(out.data(), &value, 8);
  return out;
}
// A u32 count of UTF-16 code units followed by each unit; "₹" is a single unit.
std::string wide(const std::u16string& text) {
  std::string out = u32(static_cast<std::uint32_t>(text.size()));
  for (char16_t unit : text) out += u16(unit);
  return out;
}
// A full cell's column and style; a short cell has only the style.
std::string cell(std::uint32_t column, std::uint32_t style) { return u32(column) + u32(style); }

// Builds a one-sheet xlsb. workbook_flags goes first in the payload of record 153, and the test
// passing 1 expects 1904 dates. The sheet entry names rId1, which is the worksheet because it is
// listed first in the workbook relationships. sheet_records sits between fixed opening and closing
// records.
Bytes xlsb_of(std::uint32_t workbook_flags, const std::string& sheet_records) {
  const std::string workbook = record(131) + record(153, u32(workbook_flags) + u32(0) + wide(u"")) +
                               record(143) + record(156, u32(0) + u32(1) + wide(u"rId1") + wide(u"Sheet ₹")) +
                               record(144) + record(132);
  // Styles 0 (General) and 1 (built-in 14, a date).
  const std::string styles = record(617, u32(2)) + record(47, u16(0) + u16(0) + std::string(12, '\0')) +
                             record(47, u16(0) + u16(14) + std::string(12, '\0')) + record(618);
  return zip_of({{"_rels/.rels", relationships({{"officeDocument", "xl/workbook.bin"}})},
                 {"xl/_rels/workbook.bin.rels", relationships({{"worksheet", "worksheets/sheet1.bin"}, {"styles", "styles.bin"}})},
                 {"xl/workbook.bin", workbook},
                 {"xl/styles.bin", styles},
                 {"xl/worksheets/sheet1.bin", record(129) + record(145) + sheet_records + record(146) + record(130)}});
}

// The 0-based row index followed by 21 zero bytes.
std::string row_header(std::uint32_t row) { return record(0, u32(row) + std::string(21, '\0')); }

// Row 0: A is serial 0 under the date style in 1904, the two cells with no column run on to B and
// C, D is empty, and the flag in E reads true. Row 1 has no records, so it is an empty row. Row 2
// gives formula text, an error as blank, trimmed rich text, 1.5 from the RK's upper half, serial 1
// as 1904-01-02, and a boolean formula. Row 3 holds only blanks and adds no row.
TEST(XlsbReader, CellRecordsAnd1904Dates) {
  const std::uint32_t rk_five = 5 << 2 | 2;           // the integer 5
  const std::uint32_t rk_hundredths = 1234 << 2 | 3;  // the integer 1234, divided by 100
  const std::uint32_t rk_double = 0x3FF80000;         // the upper half of 1.5
  const std::string sheet = row_header(0) + record(5, cell(0, 1) + f64(0)) + record(13, u32(0) + u32(rk_five)) +
                            record(13, u32(0) + u32(rk_hundredths)) + record(4, cell(4, 0) + "\x01") +
                            row_header(2) + record(8, cell(1, 0) + wide(u"calc") + u16(0)) +
                            record(11, cell(2, 0) + "\x2a") + record(62, cell(3, 0) + std::string(1, '\0') + wide(u" rich ")) +
                            record(2, cell(4, 0) + u32(rk_double)) + record(9, cell(5, 1) + f64(1) + u16(0)) +
                            record(10, cell(6, 0) + "\x01" + u16(0)) + row_header(3) + record(1, cell(0, 1)) +
                            record(12, u32(0));
  auto bytes = xlsb_of(1, sheet);
  EXPECT_EQ(rows_of(bytes), (SheetRows{{"1904-01-01", "5", "12.34", "", "true"},
                                       {},
                                       {"", "calc", "", "rich", "1.5", "1904-01-02", "true"}}));
  auto workbook = sheets::open_workbook(bytes);
  ASSERT_TRUE(workbook.has_value());
  // The wide-string sheet name keeps its non-ASCII character.
  EXPECT_EQ((*workbook)->sheet_names(), std::vector<std::string>{"Sheet ₹"});
}

// --- limits ----------------------------------------------------------------------------

TEST(Limits, ASheetThatInflatesPastThePartLimitIsPassedOver) {
  // The part is just over kMaxPartBytes once inflated, but spaces deflate to almost nothing. Only
  // that sheet is passed over, not the workbook, so the result is the second sheet's row alone,
  // with no separator.
  const std::string bomb = worksheet(std::string(sheets::kMaxPartBytes, ' ') + R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
  Xlsx book{{{bomb}, {worksheet(R"(<row r="1"><c r="A1"><v>2</v></c></row>)")}}};
  Bytes bytes = book.bytes();
  EXPECT_LT(bytes.size(), std::size_t{1} << 20) << "the archive itself is small";
  EXPECT_EQ(rows_of(bytes), (SheetRows{{"2"}}));
}

TEST(Limits, SheetsStopBeingReadWhenTheFileHasInflatedItsLimit) {
  // Many sheets that name one part: every reading inflates it again.
  const std::size_t part_bytes = 20u << 20;
  // Integer division: with a 100 MiB limit, for example, 5 sheets fit, and the 3 sheets beyond
  // them must give nothing.
  const std::size_t readable = sheets::kMaxInflatedBytes / part_bytes;
  std::string entries;
  for (std::size_t i = 0; i < readable + 3; ++i) entries += "<sheet name=\"S" + std::to_string(i) + "\" r:id=\"rId1\"/>";
  Parts parts{
      {"_rels/.rels", relationships({{"officeDocument", "xl/workbook.xml"}})},
      {"xl/_rels/workbook.xml.rels", relationships({{"worksheet", "worksheets/sheet1.xml"}})},
      {"xl/workbook.xml", R"(<workbook xmlns:r="r"><sheets>)" + entries + "</sheets></workbook>"},
      {"xl/worksheets/sheet1.xml", worksheet(std::string(part_bytes - 200, ' ') + R"(<row r="1"><c r="A1"><v>1</v></c></row>)")}};
  // The readable sheets each give "1", with an empty row between consecutive ones. The sheets read
  // after the limit add neither rows nor separators.
  SheetRows expected;
  for (std::size_t i = 0; i < readable; ++i) {
    if (i > 0) expected.emplace_back();
    expected.push_back({"1"});
  }
  EXPECT_EQ(rows_of(zip_of(parts)), expected);
}

TEST(Limits, AnArchiveWithTooManyEntriesIsRefused) {
  Parts parts = Xlsx{{{worksheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)")}}}.parts();
  // Reading the same package before padding shows that only the entry count causes the refusal.
  ASSERT_FALSE(read_sheet_rows(zip_of(parts)).value_or(SheetRows{}).empty()) << "readable before the filler";
  // The package holds 4 parts, so padding runs from index 4 through kMaxArchiveEntries and leaves
  // exactly one entry more than the limit.
  for (std::size_t i = parts.size(); i <= sheets::kMaxArchiveEntries; ++i) parts.emplace_back("filler/" + std::to_string(i), "");
  auto rows = read_sheet_rows(zip_of(parts));
  ASSERT_FALSE(rows.has_value());
  EXPECT_EQ(rows.error(), kUnreadable);
}

// 2^30 rows of 1024 values each would be 2^40 cells. Unlike repeated empties, these hold a value
// and cannot just move the position, so the whole sheet is passed over without expanding.
TEST(Limits, ARowOfValuesRepeatedWithoutEndIsPassedOverUnexpanded) {
  const std::string rows =
      R"(<table:table-row table:number-rows-repeated="1073741824">)"
      R"(<table:table-cell office:value-type="float" office:value="1" table:number-columns-repeated="1024"/></table:table-row>)";
  EXPECT_EQ(rows_of(ods_of(ods_table(rows))), SheetRows{});
}

class HugeSpaceCount : public ::testing::TestWithParam<std::string> {};

TEST_P(HugeSpaceCount, PassesTheSheetOver) {
  // Both counts are far beyond any cell's length, and the second is the largest 64-bit unsigned
  // value. The table holding the count is dropped while the next table is still read, with no
  // separator before it.
  const std::string row = "<table:table-row>" + ods_text("<text:p>a<text:s text:c=\"" + GetParam() + "\"/>b</text:p>") +
                          "</table:table-row>";
  const std::string next = "<table:table-row>" + ods_text("<text:p>next</text:p>") + "</table:table-row>";
  EXPECT_EQ(rows_of(ods_of(ods_table(row) + ods_table(next))), (SheetRows{{"next"}}));
}

INSTANTIATE_TEST_SUITE_P(Counts, HugeSpaceCount, ::testing::Values("1000000000000", "18446744073709551615"),
                         [](const auto& info) { return "Count" + info.param; });

// A one-sheet workbook whose only value lies outside the grid.
struct OutsideCase {
  std::string name;
  Bytes bytes;
};

void PrintTo(const OutsideCase& c, std::ostream* out) { *out << c.name; }

class OutsideTheGrid : public ::testing::TestWithParam<OutsideCase> {};

// The sheet is passed over, so the result is empty and not an error.
TEST_P(OutsideTheGrid, TheSheetIsPassedOver) { EXPECT_EQ(rows_of(GetParam().bytes), SheetRows{}); }

// XFE is one column past XFD and row 1048577 is one past the last. Forty Z letters overflow any
// fixed-width column count. The xlsb cases use column 20000 and row 2,000,000. The ODS case moves
// its value past the last column through a repeat count.
INSTANTIATE_TEST_SUITE_P(
    Cells, OutsideTheGrid,
    ::testing::Values(
        OutsideCase{"XlsxColumnPastXFD", Xlsx{{{worksheet(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)")}}}.bytes()},
        OutsideCase{"XlsxRowPastTheLast", Xlsx{{{worksheet(R"(<row><c r="A1048577"><v>1</v></c></row>)")}}}.bytes()},
        OutsideCase{"XlsxEndlessColumnLetters",
                    Xlsx{{{worksheet(R"(<row><c r=")" + std::string(40, 'Z') + R"(1"><v>1</v></c></row>)")}}}.bytes()},
        OutsideCase{"XlsbColumnPastTheGrid", xlsb_of(0, row_header(0) + record(5, cell(20000, 0) + f64(1)))},
        OutsideCase{"XlsbRowPastTheGrid", xlsb_of(0, row_header(2'000'000) + record(5, cell(0, 0) + f64(1)))},
        OutsideCase{"OdsColumnPastTheGrid",
                    ods_of(ods_table(R"(<table:table-row><table:table-cell table:number-columns-repeated="99999999999"/>)"
                                     R"(<table:table-cell office:value-type="float" office:value="1"/></table:table-row>)"))}),
    [](const auto& info) { return info.param.name; });

TEST(Limits, AWorkbookWithTooManySheetsIsRefused) {
  // One more empty worksheet than kMaxSheets. Unlike an oversized part, this refuses the whole
  // workbook with kUnreadable.
  std::vector<XlsxSheet> many(sheets::kMaxSheets + 1, XlsxSheet{worksheet("")});
  auto rows = read_sheet_rows(Xlsx{many}.bytes());
  ASSERT_FALSE(rows.has_value());
  EXPECT_EQ(rows.error(), kUnreadable);
}

struct BudgetCase {
  std::string name;
  // Each workbook's first sheet yields exactly 30 cells.
  Bytes bytes;  // one sheet of 30 cells
};

void PrintTo(const BudgetCase& c, std::ostream* out) { *out << c.name; }

class Budget : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(Budget, StopsASheetThatNeedsMore) {
  auto workbook = sheets::open_workbook(GetParam().bytes);
  ASSERT_TRUE(workbook.has_value()) << workbook.error();
  // A budget one cell short must stop the sheet with kSheetTooLarge. A fresh budget of exactly 30
  // then reads it, which shows the limit is reached, not exceeded.
  sheets::CellBudget too_little(29, 1000);
  auto cells = (*workbook)->read_sheet(0, too_little);
  ASSERT_FALSE(cells.has_value());
  EXPECT_EQ(cells.error(), sheets::kSheetTooLarge);
  sheets::CellBudget enough(30, 1000);
  auto all = (*workbook)->read_sheet(0, enough);
  ASSERT_TRUE(all.has_value()) << all.error();
  EXPECT_EQ(all->size(), 30u);
}

std::string xlsx_cells(int count) {
  std::string cells;
  // Cells without r run from A1 along one row, holding values 0 through 29.
  for (int i = 0; i < count; ++i) cells += "<c><v>" + std::to_string(i) + "</v></c>";
  return "<row>" + cells + "</row>";
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, Budget,
    ::testing::Values(
        BudgetCase{"Xlsx", Xlsx{{{worksheet(xlsx_cells(30))}}}.bytes()},
        BudgetCase{"OdsRepeats", ods_of(ods_table(R"(<table:table-row table:number-rows-repeated="10">)"
                                                  R"(<table:table-cell office:value-type="float" office:value="7" )"
                                                  R"(table:number-columns-repeated="3"/></table:table-row>)"))},
        BudgetCase{"Xlsb", xlsb_of(0, [] {
                     // The lambda is called at once and builds row 0 with one number record per
                     // column 0 through 29.
                     std::string records = row_header(0);
                     for (std::uint32_t column = 0; column < 30; ++column) records += record(5, cell(column, 0) + f64(column));
                     return records;
                   }())}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace corvane
