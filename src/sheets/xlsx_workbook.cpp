/*
 * Reads an xlsx package through the Workbook interface. open_xlsx_workbook opens the zip and finds
 * the main part, then XlsxWorkbook::load reads the workbook XML and its relationships to build the
 * sheet list, the shared strings, the date styles and the 1904 flag, all before any sheet is read.
 * read_sheet later parses one worksheet part on demand, walking <row> and <c> elements and turning
 * each cell into a CellValue through cell_value, which relies on the tables load filled. The
 * ZipArchive stays inside the workbook, so every read_sheet reads its part from the archive again
 * and adds to that archive's count of decompressed bytes.
 */
#include "sheets/xlsx_workbook.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "sheets/date_styles.h"
#include "sheets/number_parsing.h"
#include "sheets/package_parts.h"
#include "sheets/read_limits.h"
#include "sheets/utf16_text.h"
#include "sheets/xml_part.h"
#include "sheets/zip_archive.h"

namespace corvane::sheets {

namespace {

// One entry of <sheets>, kept in document order; the index read_sheet takes is a position in this
// list.
struct SheetEntry {
  std::string name;
  std::string part;  // empty when the sheet is not a worksheet (a chart sheet, a dialog)
};

// Zero-based coordinates; each saturates at 2^40 rather than overflowing.
struct CellReference {
  std::uint64_t row;
  std::uint64_t column;
};

// "AB12" as zero-based row 11, column 27. Coordinates too large for any grid
// saturate, so the cell is refused as outside it.
std::optional<CellReference> parse_reference(std::string_view text) {
  constexpr std::uint64_t kSaturated = std::uint64_t{1} << 40;
  std::uint64_t column = 0;
  std::size_t at = 0;
  for (; at < text.size() && std::isalpha(static_cast<unsigned char>(text[at])); ++at) {
    // Letters fold as base 26 with no zero digit: "AB" is 1*26 + 2 = 28, and 27 once made
    // zero-based. Once column reaches the cap, 26 times it still fits easily in 64 bits, so a long
    // run of letters cannot wrap.
    column = std::min(kSaturated, column * 26 + static_cast<std::uint64_t>(std::toupper(static_cast<unsigned char>(text[at])) - 'A' + 1));
  }
  auto row = parse_unsigned(text.substr(at));
  // A reference with no letters, with a rest that does not parse as a number, or with row 0 gives
  // nullopt, and the caller falls back to counting cells.
  if (at == 0 || !row || *row == 0) return std::nullopt;
  // Both coordinates become zero-based, so "A1" gives row 0, column 0.
  return CellReference{std::min(kSaturated, *row) - 1, column - 1};
}

bool is_hex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Office Open XML writes characters that XML cannot hold as "_xHHHH_" (a
// carriage return is "_x000D_", and "_x005F_" stands for the underscore).
std::string decode_escapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The escape spans seven characters, i through i + 6, so i + 6 must lie inside the text before
    // any of them is looked at.
    if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && is_hex(text[i + 2]) && is_hex(text[i + 3]) &&
        is_hex(text[i + 4]) && is_hex(text[i + 5]) && text[i + 6] == '_') {
      std::uint32_t unit = 0;
      // All four digits were checked as hex, so this parse cannot fail; the result is one UTF-16
      // unit, at most 0xFFFF.
      std::from_chars(text.data() + i + 2, text.data() + i + 6, unit, 16);
      append_utf8(out, static_cast<char32_t>(unit));
      // Steps to the closing underscore; the loop's ++i then moves past it.
      i += 6;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// The text of a shared or inline string: its own <t> and the <t> of each
// rich-text run, without phonetic readings (<rPh>).
std::string string_item_text(pugi::xml_node item) {
  std::string text;
  for (pugi::xml_node child : item.children()) {
    std::string_view name = local_name(child.name());
    // Only direct children are read, which is how the <t> nested inside <rPh> is left out.
    if (name == "t") {
      text += direct_text(child);
    } else if (name == "r") {
      // A run adds only its first <t>; a run without one yields a null node, and a null node has
      // no children, so it adds nothing.
      text += direct_text(child_named(child, "t"));
    }
  }
  // Escapes are decoded on the joined text, so an escape that is split across two runs is still
  // decoded.
  return decode_escapes(text);
}

// Any other text, including "0" and the empty value of a missing attribute, counts as false.
bool is_true(std::string_view value) { return value == "1" || value == "true"; }

// load must succeed before the object is handed out; after that the sheet list and lookup tables
// do not change, and read_sheet only reads from them.
class XlsxWorkbook final : public Workbook {
 public:
  explicit XlsxWorkbook(ZipArchive archive) : archive_(std::move(archive)) {}

  // Fails at the first part that cannot be read or parsed. A package without a shared-strings or
  // styles relationship still loads, with that table left empty.
  std::expected<void, std::string> load(const std::string& workbook_part) {
    auto text = archive_.read(workbook_part);
    if (!text) return std::unexpected(text.error());
    auto workbook = XmlPart::parse(std::move(*text));
    if (!workbook) return std::unexpected(workbook.error());
    pugi::xml_node root = (*workbook)->root();
    if (local_name(root.name()) != "workbook") return std::unexpected("The main part is not a workbook");
    auto relationships = read_relationships(archive_, workbook_part);
    if (!relationships) return std::unexpected(relationships.error());

    // A missing workbookPr or date1904 gives a null attribute whose value is empty, so the 1900
    // date system is the default.
    is_1904_ = is_true(attribute_named(child_named(root, "workbookPr"), "date1904").value());
    for (pugi::xml_node sheet : child_named(root, "sheets").children()) {
      if (local_name(sheet.name()) != "sheet") continue;
      // The check comes before push_back, so at most kMaxSheets entries are kept, and a workbook
      // with more fails as a whole.
      if (sheets_.size() == kMaxSheets) return std::unexpected("The workbook has too many sheets");
      const Relationship* target = find_by_id(*relationships, attribute_named(sheet, "id").value());
      // A sheet whose id has no relationship, or points at another kind of part, stays in the list
      // with an empty part. This keeps the indices in line with sheet_names.
      bool is_worksheet = target != nullptr && target->type == "worksheet";
      sheets_.push_back({attribute_named(sheet, "name").value(), is_worksheet ? target->target : ""});
    }
    if (const Relationship* strings = find_by_type(*relationships, "sharedStrings")) {
      if (auto loaded = load_shared_strings(strings->target); !loaded) return loaded;
    }
    if (const Relationship* styles = find_by_type(*relationships, "styles")) {
      if (auto loaded = load_styles(styles->target); !loaded) return loaded;
    }
    return {};
  }

  // Includes non-worksheet sheets, so each name's position is the index read_sheet expects.
  std::vector<std::string> sheet_names() const override {
    std::vector<std::string> names;
    for (const SheetEntry& sheet : sheets_) names.push_back(sheet.name);
    return names;
  }

  std::expected<std::vector<SheetCell>, std::string> read_sheet(std::size_t index, CellBudget& budget) override {
    // An index out of range and a sheet without a worksheet part fail with the same text.
    if (index >= sheets_.size() || sheets_[index].part.empty()) return std::unexpected("Not a worksheet");
    auto text = archive_.read(sheets_[index].part);
    if (!text) return std::unexpected(text.error());
    auto sheet = XmlPart::parse(std::move(*text));
    if (!sheet) return std::unexpected(sheet.error());

    SheetCells cells(budget);
    pugi::xml_node sheet_data = child_named((*sheet)->root(), "sheetData");
    // A first pass counts an upper bound, so the cell list grows only once.
    cells.reserve(value_cell_count(sheet_data));
    std::uint64_t row = 0;
    bool first_row = true;
    for (pugi::xml_node row_node : sheet_data.children()) {
      if (local_name(row_node.name()) != "row") continue;
      // Rows and cells may leave out their numbers; they then follow the one before.
      auto number = parse_unsigned(attribute_named(row_node, "r").value());
      // Example: r="5" gives row 4, a following row without r gives row 5, and a first row without
      // r gives row 0. r="0" counts as missing.
      row = number && *number > 0 ? *number - 1 : (first_row ? 0 : row + 1);
      first_row = false;
      std::uint64_t column = 0;
      bool first_cell = true;
      for (pugi::xml_node cell : row_node.children()) {
        if (local_name(cell.name()) != "c") continue;
        auto reference = parse_reference(attribute_named(cell, "r").value());
        // A cell's own reference wins even when it names a different row than the enclosing <row>;
        // only unreferenced cells take the row's number.
        std::uint64_t cell_row = reference ? reference->row : row;
        // Counting carries on from the previous cell, whether or not that cell had a reference:
        // after "C3", an unreferenced cell is column 3 (D).
        column = reference ? reference->column : (first_cell ? 0 : column + 1);
        first_cell = false;
        // Blank and unreadable cells add nothing but still move the column count along; a failed
        // add ends the read with its error.
        if (auto value = cell_value(cell)) {
          if (auto added = cells.add(cell_row, column, std::move(*value)); !added) return std::unexpected(added.error());
        }
      }
    }
    return std::move(cells).take();
  }

 private:
  std::expected<void, std::string> load_shared_strings(const std::string& part) {
    auto text = archive_.read(part);
    if (!text) return std::unexpected(text.error());
    auto strings = XmlPart::parse(std::move(*text));
    if (!strings) return std::unexpected(strings.error());
    // Each <si> becomes one entry, so a cell's "s" index is its position among the <si> elements;
    // other children take no index.
    for (pugi::xml_node item : (*strings)->root().children()) {
      if (local_name(item.name()) == "si") shared_strings_.push_back(string_item_text(item));
    }
    return {};
  }

  std::expected<void, std::string> load_styles(const std::string& part) {
    auto text = archive_.read(part);
    if (!text) return std::unexpected(text.error());
    auto styles = XmlPart::parse(std::move(*text));
    if (!styles) return std::unexpected(styles.error());
    pugi::xml_node root = (*styles)->root();
    FormatCodes formats;
    for (pugi::xml_node format : child_named(root, "numFmts").children()) {
      auto id = parse_unsigned(attribute_named(format, "numFmtId").value());
      // A numFmt without a parsable id is skipped.
      if (local_name(format.name()) == "numFmt" && id) formats[static_cast<std::uint32_t>(*id)] = attribute_named(format, "formatCode").value();
    }
    std::vector<std::uint32_t> style_formats;
    for (pugi::xml_node style : child_named(root, "cellXfs").children()) {
      if (local_name(style.name()) != "xf") continue;
      auto id = parse_unsigned(attribute_named(style, "numFmtId").value());
      // Every xf takes a slot, an unreadable numFmtId counting as 0, so a cell's "s" attribute
      // stays a valid position in this list.
      style_formats.push_back(id ? static_cast<std::uint32_t>(*id) : 0);
    }
    date_styles_ = DateStyles(formats, style_formats);
    return {};
  }

  // The <c> elements that hold a value, at most: what cell_value may read.
  static std::size_t value_cell_count(pugi::xml_node sheet_data) {
    std::size_t count = 0;
    for (pugi::xml_node row_node : sheet_data.children()) {
      for (pugi::xml_node cell : row_node.children()) {
        // Counts a cell with <v> even when its type later makes cell_value return nothing, which
        // is why this is only an upper bound.
        count += child_named(cell, "v") || child_named(cell, "is") ? 1 : 0;
      }
    }
    return count;
  }

  // The value of a <c> element; nothing for a blank cell or one that cannot be read.
  std::optional<CellValue> cell_value(pugi::xml_node cell) const {
    // A missing "t" attribute gives an empty type, which is read as a number further down.
    std::string_view type = attribute_named(cell, "t").value();
    if (type == "inlineStr") {
      pugi::xml_node inline_string = child_named(cell, "is");
      if (!inline_string) return std::nullopt;
      return string_item_text(inline_string);
    }
    pugi::xml_node value_node = child_named(cell, "v");
    if (!value_node) return std::nullopt;
    std::string value = direct_text(value_node);
    if (type == "s") {
      auto index = parse_unsigned(value);
      // A non-numeric index, or one past the shared strings, makes the cell unreadable instead of
      // failing the sheet.
      if (!index || *index >= shared_strings_.size()) return std::nullopt;
      return shared_strings_[*index];
    }
    if (type == "str") return decode_escapes(value);
    if (type == "b") return is_true(value);
    // The error code held in <v> is not kept.
    if (type == "e") return CellError{};
    // The ISO text is passed on unparsed.
    if (type == "d") return IsoDateTime{value};
    // Any other type name is dropped as unreadable.
    if (!type.empty() && type != "n") return std::nullopt;
    auto number = parse_double(value);
    if (!number) return std::nullopt;
    auto style = parse_unsigned(attribute_named(cell, "s").value());
    // A missing or unreadable "s" attribute means style 0; whether the number is shown as a date
    // depends on that style's format, and the 1904 flag picks the epoch.
    return number_cell(*number, date_styles_.is_date(style.value_or(0)), is_1904_);
  }

  // Held for the workbook's lifetime because read_sheet reads worksheet parts long after load.
  ZipArchive archive_;
  std::vector<SheetEntry> sheets_;
  std::vector<std::string> shared_strings_;
  DateStyles date_styles_;
  bool is_1904_ = false;
};

}  // namespace

// The archive is moved into the workbook before load, since load reads its parts through it; if
// load fails, the unique_ptr frees the partly built workbook.
OpenedWorkbook open_xlsx_workbook(std::span<const std::uint8_t> bytes) {
  auto archive = ZipArchive::open(bytes);
  if (!archive) return std::unexpected(archive.error());
  auto main_part = main_part_name(*archive);
  if (!main_part) return std::unexpected(main_part.error());
  auto workbook = std::make_unique<XlsxWorkbook>(std::move(*archive));
  if (auto loaded = workbook->load(*main_part); !loaded) return std::unexpected(loaded.error());
  return workbook;
}

}  // namespace corvane::sheets
