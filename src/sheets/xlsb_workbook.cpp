/*
 * Reads xlsb workbooks. open_xlsb_workbook opens the zip package, finds the main part through the
 * package relationships and hands it to load. load walks the binary workbook records to get the
 * 1904 flag and the sheet list, mapping each sheet's relationship id to a worksheet part. It then
 * loads the shared strings and styles parts named by the workbook's relationships. read_sheet
 * decodes the cell records of one sheet part per call, using what load filled in.
 */
#include "sheets/xlsb_workbook.h"

#include <optional>

#include "sheets/biff12_records.h"
#include "sheets/date_styles.h"
#include "sheets/package_parts.h"
#include "sheets/read_limits.h"
#include "sheets/rk_number.h"
#include "sheets/zip_archive.h"

namespace corvane::sheets {

namespace {

// Record types (MS-XLSB 2.3).
enum : std::uint32_t {
  kRowHeader = 0,
  kCellBlank = 1,
  kCellRk = 2,
  kCellError = 3,
  kCellBool = 4,
  kCellReal = 5,
  kCellString = 6,
  kCellSharedString = 7,
  kFormulaString = 8,
  kFormulaNumber = 9,
  kFormulaBool = 10,
  kFormulaError = 11,
  // The short forms leave out the column: it is the one after the previous cell's.
  kShortBlank = 12,
  kShortRk = 13,
  kShortError = 14,
  kShortBool = 15,
  kShortReal = 16,
  kShortString = 17,
  kShortSharedString = 18,
  kSharedStringItem = 19,
  kFormat = 44,
  kCellStyle = 47,
  kCellRichString = 62,
  kBeginBook = 131,
  kBeginSheetData = 145,
  kEndSheetData = 146,
  kWorkbookProperties = 153,
  kSheetEntry = 156,
  kBeginCellStyles = 617,
  kEndCellStyles = 618,
};

struct SheetEntry {
  std::string name;
  std::string part;  // empty when the sheet is not a worksheet
};

// Views a part's bytes in place, so the string must outlive the records read from it.
std::span<const std::uint8_t> as_bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Types 12 to 18 carry no column. is_cell accepts types 1 to 18 plus rich strings, which leaves
// out the shared string item at 19.
bool is_short_cell(std::uint32_t type) { return type >= kShortBlank && type <= kShortSharedString; }
bool is_cell(std::uint32_t type) {
  return type == kCellRichString || (type >= kCellBlank && type <= kShortSharedString);
}

class XlsbWorkbook final : public Workbook {
 public:
  explicit XlsbWorkbook(ZipArchive archive) : archive_(std::move(archive)) {}

  // Reads the workbook part and its relationships, then walks its records: the first must be
  // BeginBook, and only the properties and sheet entries are used.
  std::expected<void, std::string> load(const std::string& workbook_part) {
    auto part = archive_.read(workbook_part);
    if (!part) return std::unexpected(part.error());
    auto relationships = read_relationships(archive_, workbook_part);
    if (!relationships) return std::unexpected(relationships.error());

    Biff12Records records(as_bytes(*part));
    auto first = records.next();
    if (!first || first->type != kBeginBook) return std::unexpected("The main part is not a binary workbook");
    while (auto record = records.next()) {
      ByteReader reader(record->data);
      if (record->type == kWorkbookProperties) {
        // Bit 0 of the properties' flags marks the 1904 day count.
        is_1904_ = (reader.u32() & 1) != 0;
      } else if (record->type == kSheetEntry) {
        reader.skip(8);  // visibility, tab id
        // A relationship id that cannot be read only makes the sheet unreadable; a name that
        // cannot be read fails the whole load.
        auto relationship_id = read_wide_string(reader);
        auto name = read_wide_string(reader);
        if (!name) return std::unexpected("A sheet entry is damaged");
        if (sheets_.size() == kMaxSheets) return std::unexpected("The workbook has too many sheets");
        const Relationship* target = relationship_id ? find_by_id(*relationships, *relationship_id) : nullptr;
        // A sheet whose relationship is missing, or is not of type worksheet, keeps an empty part,
        // and read_sheet refuses it.
        bool is_worksheet = target != nullptr && target->type == "worksheet";
        sheets_.push_back({std::move(*name), is_worksheet ? target->target : ""});
      }
    }
    if (records.damaged()) return std::unexpected("The workbook part is damaged");
    // Strings and styles are loaded after the sheet list. A package naming neither keeps an empty
    // string table and a default-constructed DateStyles.
    if (const Relationship* strings = find_by_type(*relationships, "sharedStrings")) {
      if (auto loaded = load_shared_strings(strings->target); !loaded) return loaded;
    }
    if (const Relationship* styles = find_by_type(*relationships, "styles")) {
      if (auto loaded = load_styles(styles->target); !loaded) return loaded;
    }
    return {};
  }

  std::vector<std::string> sheet_names() const override {
    std::vector<std::string> names;
    for (const SheetEntry& sheet : sheets_) names.push_back(sheet.name);
    return names;
  }

  std::expected<std::vector<SheetCell>, std::string> read_sheet(std::size_t index, CellBudget& budget) override {
    // Each call reads the sheet's part from the archive again; nothing from an earlier call is
    // kept.
    if (index >= sheets_.size() || sheets_[index].part.empty()) return std::unexpected("Not a worksheet");
    auto part = archive_.read(sheets_[index].part);
    if (!part) return std::unexpected(part.error());

    SheetCells cells(budget);
    Biff12Records records(as_bytes(*part));
    bool in_sheet_data = false;
    std::uint64_t row = 0;
    std::int64_t previous_column = -1;
    while (auto record = records.next()) {
      ByteReader reader(record->data);
      // Only records between BeginSheetData and EndSheetData are treated as cells; every other
      // record in the part is passed over.
      if (record->type == kBeginSheetData || record->type == kEndSheetData) {
        in_sheet_data = record->type == kBeginSheetData;
      } else if (!in_sheet_data) {
        continue;
      } else if (record->type == kRowHeader) {
        // A row header sets the row for the cells that follow it and resets the column, so the
        // first short cell of a row lands in column 0.
        row = reader.u32();
        previous_column = -1;
      } else if (is_cell(record->type)) {
        // A short cell takes the column after the previous cell's: after a cell at column 3, it
        // gets column 4.
        std::uint64_t column = is_short_cell(record->type) ? static_cast<std::uint64_t>(previous_column + 1) : reader.u32();
        // Only the low 24 bits are kept as the style index passed to DateStyles.
        std::uint32_t style = reader.u32() & 0xFFFFFF;
        // Unlike a value that cannot be read, a record too short for its column and style fails
        // the whole sheet.
        if (!reader.ok()) return std::unexpected("A cell is damaged");
        // The clamp keeps a short cell that follows an out-of-grid blank outside the grid too. A
        // blank at column 4,000,000,000 sets 16,384, so the next short cell gets 16,385 and add
        // refuses it.
        previous_column = static_cast<std::int64_t>(std::min<std::uint64_t>(column, kMaxColumns));
        if (auto value = cell_value(record->type, style, reader)) {
          if (auto added = cells.add(row, column, std::move(*value)); !added) return std::unexpected(added.error());
        }
      }
    }
    // A damaged record stream is found only after the loop, and the cells gathered so far are
    // dropped with the error.
    if (records.damaged()) return std::unexpected("The sheet part is damaged");
    return std::move(cells).take();
  }

 private:
  // Strings are kept in record order, so a cell's index is the position of its item in this part;
  // other record types are skipped.
  std::expected<void, std::string> load_shared_strings(const std::string& part_name) {
    auto part = archive_.read(part_name);
    if (!part) return std::unexpected(part.error());
    Biff12Records records(as_bytes(*part));
    while (auto record = records.next()) {
      if (record->type != kSharedStringItem) continue;
      ByteReader reader(record->data);
      reader.skip(1);  // rich-text and phonetic flags: their data follows the text
      auto text = read_wide_string(reader);
      if (!text) return std::unexpected("A shared string is damaged");
      shared_strings_.push_back(std::move(*text));
    }
    if (records.damaged()) return std::unexpected("The shared strings are damaged");
    return {};
  }

  std::expected<void, std::string> load_styles(const std::string& part_name) {
    auto part = archive_.read(part_name);
    if (!part) return std::unexpected(part.error());
    FormatCodes formats;
    std::vector<std::uint32_t> style_formats;
    // Only style records between BeginCellStyles and EndCellStyles are listed, in order; style
    // records elsewhere in the part are ignored.
    bool in_cell_styles = false;
    Biff12Records records(as_bytes(*part));
    while (auto record = records.next()) {
      ByteReader reader(record->data);
      if (record->type == kFormat) {
        std::uint16_t id = reader.u16();
        // A format whose code cannot be read is left out, and a repeated id keeps the later code.
        if (auto code = read_wide_string(reader)) formats[id] = std::move(*code);
      } else if (record->type == kBeginCellStyles || record->type == kEndCellStyles) {
        in_cell_styles = record->type == kBeginCellStyles;
      } else if (record->type == kCellStyle && in_cell_styles) {
        reader.skip(2);  // the parent style
        style_formats.push_back(reader.u16());
      }
    }
    if (records.damaged()) return std::unexpected("The styles are damaged");
    date_styles_ = DateStyles(formats, style_formats);
    return {};
  }

  // The value that follows a cell record's column and style; nothing for a
  // blank or a value that does not fit in the record.
  std::optional<CellValue> cell_value(std::uint32_t type, std::uint32_t style, ByteReader& reader) const {
    // Reads the value that follows the column and style. Formula types are decoded like their
    // plain counterparts, so only their results are kept.
    const bool is_date = date_styles_.is_date(style);
    std::optional<CellValue> value;
    switch (type) {
      case kCellRk:
      case kShortRk:
        value = rk_value(reader.u32(), is_date, is_1904_);
        break;
      case kCellReal:
      case kShortReal:
      case kFormulaNumber:
        value = number_cell(reader.f64(), is_date, is_1904_);
        break;
      case kCellBool:
      case kShortBool:
      case kFormulaBool:
        value = reader.u8() != 0;
        break;
      case kCellError:
      case kShortError:
      case kFormulaError:
        // Every error code becomes the same CellError; the code byte itself is not read.
        value = CellError{};
        break;
      case kCellSharedString:
      case kShortSharedString: {
        std::uint32_t index = reader.u32();
        // An index past the loaded strings leaves the cell out.
        if (index < shared_strings_.size()) value = shared_strings_[index];
        break;
      }
      case kCellRichString:
        reader.skip(1);  // rich-text and phonetic flags
        [[fallthrough]];
      case kCellString:
      case kShortString:
      case kFormulaString:
        // A text that cannot be read leaves the cell out.
        if (auto text = read_wide_string(reader)) value = std::move(*text);
        break;
      default:
        break;
    }
    // A value that runs past the end of the record is thrown away.
    if (!reader.ok()) return std::nullopt;
    return value;
  }

  ZipArchive archive_;
  std::vector<SheetEntry> sheets_;
  std::vector<std::string> shared_strings_;
  DateStyles date_styles_;
  bool is_1904_ = false;
};

}  // namespace

// A zip package with a main part gets this far. load then refuses one whose main part does not
// begin with BeginBook, which lets open_workbook go on to the next reader.
OpenedWorkbook open_xlsb_workbook(std::span<const std::uint8_t> bytes) {
  auto archive = ZipArchive::open(bytes);
  if (!archive) return std::unexpected(archive.error());
  auto main_part = main_part_name(*archive);
  if (!main_part) return std::unexpected(main_part.error());
  auto workbook = std::make_unique<XlsbWorkbook>(std::move(*archive));
  if (auto loaded = workbook->load(*main_part); !loaded) return std::unexpected(loaded.error());
  return workbook;
}

}  // namespace corvane::sheets
