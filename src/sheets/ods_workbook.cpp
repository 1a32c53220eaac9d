#include "sheets/ods_workbook.h"

#include <algorithm>
#include <optional>

#include "sheets/number_parsing.h"
#include "sheets/read_limits.h"
#include "sheets/xml_part.h"
#include "sheets/zip_archive.h"

namespace corvane::sheets {

namespace {

// OpenDocument names are matched with the prefixes the standard gives them,
// which every producer uses; the attributes "office:value-type" and
// "calcext:value-type" differ only by prefix.
constexpr const char* kRow = "table:table-row";
constexpr const char* kCell = "table:table-cell";
constexpr const char* kCoveredCell = "table:covered-table-cell";

// Row and column indices stop growing here, far outside any grid, so that
// repeat counts cannot overflow them.
constexpr std::uint64_t kSaturated = std::uint64_t{1} << 40;

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) { return std::min(kSaturated, a + std::min(kSaturated, b)); }

std::uint64_t repeat_count(pugi::xml_node node, const char* attribute) {
  auto count = parse_unsigned(node.attribute(attribute).value());
  return count && *count > 0 ? std::min(kSaturated, *count) : 1;
}

bool is_row_group(std::string_view name) {
  return name == "table:table-row-group" || name == "table:table-header-rows" || name == "table:table-rows";
}

bool is_xml_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether `extra` more bytes keep a cell's text within kMaxPartBytes.
bool fits(const std::string& text, std::uint64_t extra) {
  return text.size() <= kMaxPartBytes && extra <= kMaxPartBytes - text.size();
}

// The text of a <text:p>: character data with runs of white space collapsed
// to one space, as OpenDocument reads it, and <text:s>, <text:tab> and
// <text:line-break> for the white space that is kept. Fails when the text
// would pass kMaxPartBytes (a <text:s> may ask for any count of spaces).
std::expected<void, std::string> append_paragraph(pugi::xml_node paragraph, std::string& text) {
  bool after_space = false;
  auto add = [&](std::string_view piece) {
    if (!fits(text, piece.size())) return false;
    text += piece;
    return true;
  };
  // Walk the paragraph's descendants in document order without recursion.
  pugi::xml_node node = paragraph.first_child();
  while (node && node != paragraph) {
    bool descend = false;
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      for (char c : std::string_view(node.value())) {
        if (is_xml_space(c)) {
          if (!after_space && !add(" ")) return std::unexpected(std::string(kSheetTooLarge));
          after_space = true;
        } else {
          if (!add(std::string_view(&c, 1))) return std::unexpected(std::string(kSheetTooLarge));
          after_space = false;
        }
      }
    } else if (node.type() == pugi::node_element) {
      std::string_view name = node.name();
      std::string_view kept = name == "text:tab" ? "\t" : name == "text:line-break" ? "\n" : "";
      if (name == "text:s") {
        auto count = parse_unsigned(node.attribute("text:c").value()).value_or(1);
        if (!fits(text, count)) return std::unexpected(std::string(kSheetTooLarge));
        text.append(count, ' ');
        after_space = false;
      } else if (!kept.empty()) {
        if (!add(kept)) return std::unexpected(std::string(kSheetTooLarge));
        after_space = false;
      } else {
        descend = true;  // <text:span>, <text:a> and the like hold text of their own
      }
    }
    if (descend && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != paragraph && !node.next_sibling()) node = node.parent();
    if (node == paragraph) break;
    node = node.next_sibling();
  }
  return {};
}

// The value of a table cell; nothing when it holds none.
std::expected<std::optional<CellValue>, std::string> cell_value(pugi::xml_node cell) {
  if (std::string_view(cell.attribute("calcext:value-type").value()) == "error") return CellError{};
  std::string_view type = cell.attribute("office:value-type").value();
  if (type == "float" || type == "percentage" || type == "currency") {
    auto number = parse_double(cell.attribute("office:value").value());
    if (!number) return std::nullopt;
    return *number;
  }
  if (type == "date") return IsoDateTime{cell.attribute("office:date-value").value()};
  if (type == "time") return IsoDuration{cell.attribute("office:time-value").value()};
  if (type == "boolean") return std::string_view(cell.attribute("office:boolean-value").value()) == "true";
  if (type != "string") return std::nullopt;
  if (pugi::xml_attribute value = cell.attribute("office:string-value")) return std::string(value.value());
  std::string text;
  bool first = true;
  for (pugi::xml_node paragraph : cell.children("text:p")) {
    if (!first) text += '\n';
    first = false;
    if (auto added = append_paragraph(paragraph, text); !added) return std::unexpected(added.error());
  }
  return text;
}

class OdsWorkbook final : public Workbook {
 public:
  explicit OdsWorkbook(std::unique_ptr<XmlPart> content) : content_(std::move(content)) {}

  std::expected<void, std::string> load() {
    pugi::xml_node spreadsheet = content_->root().child("office:body").child("office:spreadsheet");
    if (std::string_view(content_->root().name()) != "office:document-content" || !spreadsheet) {
      return std::unexpected("The document is not a spreadsheet");
    }
    for (pugi::xml_node table : spreadsheet.children("table:table")) {
      if (tables_.size() == kMaxSheets) return std::unexpected("The workbook has too many sheets");
      tables_.push_back(table);
    }
    return {};
  }

  std::vector<std::string> sheet_names() const override {
    std::vector<std::string> names;
    for (pugi::xml_node table : tables_) names.emplace_back(table.attribute("table:name").value());
    return names;
  }

  std::expected<std::vector<SheetCell>, std::string> read_sheet(std::size_t index, CellBudget& budget) override {
    if (index >= tables_.size()) return std::unexpected("No such sheet");
    SheetCells cells(budget);
    std::uint64_t row = 0;
    // Rows may sit inside (nested) row groups; walk them without recursion.
    std::vector<pugi::xml_node> pending{tables_[index].first_child()};
    while (!pending.empty()) {
      pugi::xml_node node = pending.back();
      if (!node) {
        pending.pop_back();
        continue;
      }
      pending.back() = node.next_sibling();
      std::string_view name = node.name();
      if (is_row_group(name)) {
        pending.push_back(node.first_child());
      } else if (name == kRow) {
        auto added = add_row(node, row, cells);
        if (!added) return std::unexpected(added.error());
        row = saturating_add(row, repeat_count(node, "table:number-rows-repeated"));
      }
    }
    return std::move(cells).take();
  }

 private:
  struct RowCell {
    std::uint64_t column;
    std::uint64_t repeat;
    CellValue value;
  };

  // Adds the cells of a row (repeated as the row says). Repeated empty cells
  // and rows only move the position: a row of nothing repeated a million
  // times costs nothing, and repeated values spend the budget one by one.
  static std::expected<void, std::string> add_row(pugi::xml_node row_node, std::uint64_t row, SheetCells& cells) {
    std::vector<RowCell> values;
    std::uint64_t column = 0;
    for (pugi::xml_node cell : row_node.children()) {
      std::string_view name = cell.name();
      if (name != kCell && name != kCoveredCell) continue;
      std::uint64_t repeat = repeat_count(cell, "table:number-columns-repeated");
      auto value = cell_value(cell);
      if (!value) return std::unexpected(value.error());
      if (*value) values.push_back({column, repeat, std::move(**value)});
      column = saturating_add(column, repeat);
    }
    const std::uint64_t rows = values.empty() ? 0 : repeat_count(row_node, "table:number-rows-repeated");
    // More copies than any budget holds are refused before the first one.
    std::uint64_t per_row = 0;
    for (const RowCell& value : values) per_row = saturating_add(per_row, value.repeat);
    if (rows > 0 && per_row > kMaxCells / rows) return std::unexpected(std::string(kSheetTooLarge));
    for (std::uint64_t copy = 0; copy < rows; ++copy) {
      for (const RowCell& value : values) {
        for (std::uint64_t offset = 0; offset < value.repeat; ++offset) {
          auto added = cells.add(row + copy, value.column + offset, value.value);
          if (!added) return added;
        }
      }
    }
    return {};
  }

  std::unique_ptr<XmlPart> content_;
  std::vector<pugi::xml_node> tables_;
};

}  // namespace

OpenedWorkbook open_ods_workbook(std::span<const std::uint8_t> bytes) {
  auto archive = ZipArchive::open(bytes);
  if (!archive) return std::unexpected(archive.error());
  auto text = archive->read("content.xml");
  if (!text) return std::unexpected(text.error());
  auto content = XmlPart::parse(std::move(*text));
  if (!content) return std::unexpected(content.error());
  auto workbook = std::make_unique<OdsWorkbook>(std::move(*content));
  if (auto loaded = workbook->load(); !loaded) return std::unexpected(loaded.error());
  return workbook;
}

}  // namespace corvane::sheets
