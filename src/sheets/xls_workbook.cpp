/*
 * Reads xls workbooks. open_xls_workbook takes the Workbook stream out of a compound file, and
 * load walks its globals substream once to collect the sheet list, number formats, per-style
 * format ids, shared strings and the 1904 flag. read_sheet then jumps to a sheet's BOF offset and
 * decodes its cell records, using the shared strings and DateStyles that load built. load must
 * succeed before read_sheet runs. walked_ is shared by every read_sheet call, so the byte limit
 * covers all the sheets of one workbook together.
 */
#include "sheets/xls_workbook.h"

#include <optional>

#include "sheets/biff8_records.h"
#include "sheets/byte_reader.h"
#include "sheets/compound_file.h"
#include "sheets/date_styles.h"
#include "sheets/read_limits.h"
#include "sheets/rk_number.h"

namespace corvane::sheets {

namespace {

// Record types (MS-XLS 2.3).
enum : std::uint16_t {
  kFormula = 0x0006,
  kEndOfFile = 0x000A,
  kDate1904 = 0x0022,
  kFilePass = 0x002F,
  kBoundSheet = 0x0085,
  kMulRk = 0x00BD,
  kRichString = 0x00D6,
  kCellStyle = 0x00E0,
  kSharedStrings = 0x00FC,
  kLabelSst = 0x00FD,
  kNumber = 0x0203,
  kLabel = 0x0204,
  kBoolErr = 0x0205,
  kString = 0x0207,
  kRk = 0x027E,
  kFormat = 0x041E,
  kBeginOfFile = 0x0809,
};

// The version and substream kinds that load and read_sheet accept: BIFF8 globals for the workbook,
// and the worksheet kind for a sheet.
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kGlobalsSubstream = 0x0005;
constexpr std::uint16_t kWorksheetSubstream = 0x0010;
constexpr std::uint8_t kWorksheetKind = 0;  // in BoundSheet8: also dialog sheets, which hold cells too

struct SheetEntry {
  std::string name;
  std::uint32_t offset;  // of the sheet's BOF record in the stream
  bool is_worksheet;
};

struct BeginOfFile {
  std::uint16_t version;
  std::uint16_t kind;
};

BeginOfFile begin_of_file(const Biff8Record& record) {
  ByteReader reader(record.data);
  std::uint16_t version = reader.u16();
  std::uint16_t kind = reader.u16();
  return {version, kind};
}

class XlsWorkbook final : public Workbook {
 public:
  explicit XlsWorkbook(std::vector<std::uint8_t> stream) : stream_(std::move(stream)) {}

  // Walks the globals from offset 0 and succeeds only when it reaches their EOF record. Running
  // out of records first means the globals are damaged, and a FilePass record stops the load with
  // the password error.
  std::expected<void, std::string> load() {
    Biff8Records records(stream_, 0);
    auto first = records.next();
    if (!first || first->type != kBeginOfFile) return std::unexpected("The stream is not a workbook");
    BeginOfFile begin = begin_of_file(*first);
    if (begin.version != kBiff8 || begin.kind != kGlobalsSubstream) {
      return std::unexpected("Only Excel 97 and later workbooks can be read");
    }
    FormatCodes formats;
    std::vector<std::uint32_t> style_formats;
    while (auto record = records.next()) {
      ByteReader reader(record->data);
      switch (record->type) {
        case kEndOfFile:
          // DateStyles is built at EOF, after every FORMAT and style record of the globals has
          // been seen.
          date_styles_ = DateStyles(formats, style_formats);
          return {};
        case kFilePass:
          return std::unexpected("The workbook is protected by a password");
        case kDate1904:
          is_1904_ = reader.u16() != 0;
          break;
        case kBoundSheet: {
          if (sheets_.size() == kMaxSheets) return std::unexpected("The workbook has too many sheets");
          // BoundSheet8 holds a 4-byte BOF offset, a visibility byte and a kind byte, so the name
          // starts at byte 6; min keeps subspan inside a short record.
          std::uint32_t offset = reader.u32();
          reader.skip(1);  // visibility
          std::uint8_t kind = reader.u8();
          ContinuedReader name({record->data.subspan(std::min<std::size_t>(6, record->data.size()))});
          sheets_.push_back({name.unicode_string(true), offset, kind == kWorksheetKind});
          break;
        }
        case kFormat: {
          std::uint16_t id = reader.u16();
          // The code text starts after the 2-byte id; a later FORMAT record with the same id
          // replaces the earlier code.
          ContinuedReader code({record->data.subspan(std::min<std::size_t>(2, record->data.size()))});
          formats[id] = code.unicode_string();
          break;
        }
        case kCellStyle:
          reader.skip(2);  // the font
          style_formats.push_back(reader.u16());
          break;
        case kSharedStrings: {
          // The shared string table may spill into CONTINUE records; with the SST record's own
          // data placed first, ContinuedReader reads strings across segment boundaries.
          auto segments = records.take_continues();
          segments.insert(segments.begin(), record->data);
          read_shared_strings(ContinuedReader(std::move(segments)));
          break;
        }
        default:
          break;
      }
    }
    return std::unexpected("The workbook globals are damaged");
  }

  std::vector<std::string> sheet_names() const override {
    std::vector<std::string> names;
    for (const SheetEntry& sheet : sheets_) names.push_back(sheet.name);
    return names;
  }

  std::expected<std::vector<SheetCell>, std::string> read_sheet(std::size_t index, CellBudget& budget) override {
    // An index past the list, or an entry whose kind byte was not 0, is refused before any record
    // is read.
    if (index >= sheets_.size() || !sheets_[index].is_worksheet) return std::unexpected("Not a worksheet");
    Biff8Records records(stream_, sheets_[index].offset);
    auto first = records.next();
    // The offset taken from BoundSheet8 must land on a BOF record of the worksheet kind; anything
    // else found there is refused.
    if (!first || first->type != kBeginOfFile || begin_of_file(*first).kind != kWorksheetSubstream) {
      return std::unexpected("Not a worksheet");
    }
    SheetCells cells(budget);
    // Embedded charts sit inside a sheet as substreams of their own.
    int depth = 1;
    // A formula whose result is text leaves it to the STRING record after it.
    std::optional<std::pair<std::uint16_t, std::uint16_t>> pending_text;
    while (auto record = records.next()) {
      // Each record costs its 4-byte header plus its data. walked_ keeps growing across every
      // sheet read, so sheets that point at the same records cannot walk them again past
      // kMaxRecordBytesWalked.
      walked_ += 4 + record->data.size();
      if (walked_ > kMaxRecordBytesWalked) return std::unexpected(std::string(kSheetTooLarge));
      if (record->type == kBeginOfFile) ++depth;
      if (record->type == kEndOfFile && --depth == 0) return std::move(cells).take();
      // Records inside an embedded chart's substream are skipped, so its cells never join the
      // sheet's cells.
      if (depth != 1) continue;

      ByteReader reader(record->data);
      // A default-constructed result holds success, so records that add nothing pass the check at
      // the end of the loop.
      std::expected<void, std::string> added;
      if (record->type == kString) {
        auto segments = records.take_continues();
        segments.insert(segments.begin(), record->data);
        // A STRING record with no formula waiting is read past and dropped; in both cases the wait
        // ends here.
        if (pending_text) added = cells.add(pending_text->first, pending_text->second, ContinuedReader(segments).unicode_string());
        pending_text.reset();
      } else if (record->type == kMulRk) {
        std::uint16_t row = reader.u16();
        std::uint16_t column = reader.u16();
        // Pairs of style and RK number, then the last column.
        for (; reader.remaining() >= 8 && added; ++column) {
          std::uint16_t style = reader.u16();
          added = cells.add(row, column, rk_value(reader.u32(), date_styles_.is_date(style), is_1904_));
        }
      } else if (is_single_cell(record->type)) {
        std::uint16_t row = reader.u16();
        std::uint16_t column = reader.u16();
        std::uint16_t style = reader.u16();
        // A record too short for its row, column and style is skipped rather than failing the
        // sheet.
        if (!reader.ok()) continue;
        // A new formula cancels any text still waiting, so a STRING record pairs with the latest
        // formula only when that formula's result is text.
        if (record->type == kFormula) pending_text.reset();
        auto value = single_cell_value(*record, reader, style);
        if (value) {
          added = cells.add(row, column, std::move(*value));
        } else if (record->type == kFormula && formula_result_is_text(record->data)) {
          pending_text.emplace(row, column);
        }
      }
      if (!added) return std::unexpected(added.error());
    }
    return std::unexpected("The sheet is damaged");
  }

 private:
  static bool is_single_cell(std::uint16_t type) {
    switch (type) {
      case kNumber:
      case kRk:
      case kLabelSst:
      case kLabel:
      case kRichString:
      case kBoolErr:
      case kFormula:
        return true;
      default:
        return false;
    }
  }

  // A formula's cached result is a double unless its last two bytes are
  // 0xFFFF; then the first byte says which kind: 0 text (in the next STRING
  // record), 1 boolean, 2 error, 3 the empty text.
  static bool formula_result_is_text(std::span<const std::uint8_t> data) {
    // The data holds row, column and style in bytes 0 to 5, then the 8-byte result. So data[6] is
    // the result's first byte, and data[12] and data[13] are its last two.
    return data.size() >= 14 && data[12] == 0xFF && data[13] == 0xFF && data[6] == 0;
  }

  // The value that follows a cell record's row, column and style; nothing for
  // a value that does not fit or that comes in a later record.
  std::optional<CellValue> single_cell_value(const Biff8Record& record, ByteReader& reader, std::uint16_t style) const {
    // The reader already stands after the 6-byte row, column and style, so each case reads from
    // the value onward.
    const bool is_date = date_styles_.is_date(style);
    std::optional<CellValue> value;
    switch (record.type) {
      case kNumber:
        value = number_cell(reader.f64(), is_date, is_1904_);
        break;
      case kRk:
        value = rk_value(reader.u32(), is_date, is_1904_);
        break;
      case kLabelSst: {
        std::uint32_t index = reader.u32();
        // An index past the table read by load leaves the cell out rather than failing the sheet.
        if (index < shared_strings_.size()) value = shared_strings_[index];
        break;
      }
      case kLabel:
      case kRichString:
        // These texts are read straight from byte 6 of the record, past the row, column and style.
        value = ContinuedReader({record.data.subspan(6)}).unicode_string();
        break;
      case kBoolErr: {
        std::uint8_t content = reader.u8();
        bool is_error = reader.u8() != 0;
        value = is_error ? CellValue{CellError{}} : CellValue{content != 0};
        break;
      }
      case kFormula: {
        // The cached result fills the 8 bytes after the style; the formula's tokens after it are
        // not read.
        auto result = reader.bytes(8);
        if (result.size() < 8) break;
        if (result[6] != 0xFF || result[7] != 0xFF) {
          ByteReader number(result);
          value = number_cell(number.f64(), is_date, is_1904_);
        } else if (result[0] == 1) {
          value = result[2] != 0;
        } else if (result[0] == 2) {
          value = CellError{};
        } else if (result[0] == 3) {
          value = std::string();
        }
        break;
      }
      default:
        break;
    }
    // When any read ran past the record, the decoded value is thrown away and the cell is left
    // out.
    if (!reader.ok()) return std::nullopt;
    return value;
  }

  void read_shared_strings(ContinuedReader reader) {
    reader.skip(8);  // the counts of all and of unique strings, which a damaged file may overstate
    // Strings are read until one fails to parse, so the table holds every string before the first
    // damaged one or the end of the data.
    while (true) {
      std::string text = reader.rich_extended_string();
      if (!reader.ok()) return;
      shared_strings_.push_back(std::move(text));
    }
  }

  std::vector<std::uint8_t> stream_;
  std::vector<SheetEntry> sheets_;
  std::vector<std::string> shared_strings_;
  DateStyles date_styles_;
  // Set from the Date1904 record and passed with each number, so every DateSerial records which
  // day count the workbook uses.
  bool is_1904_ = false;
  std::size_t walked_ = 0;  // record bytes walked by read_sheet, over all sheets
};

}  // namespace

// Fails with the compound file reader's error when there is no Workbook stream, or with load's
// error when the globals cannot be read.
OpenedWorkbook open_xls_workbook(std::span<const std::uint8_t> bytes) {
  auto stream = read_compound_stream(bytes, "Workbook");
  if (!stream) return std::unexpected(stream.error());
  auto workbook = std::make_unique<XlsWorkbook>(std::move(*stream));
  if (auto loaded = workbook->load(); !loaded) return std::unexpected(loaded.error());
  return workbook;
}

}  // namespace corvane::sheets
