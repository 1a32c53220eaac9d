/*
 * Parses the exchange's CSV lists into records and writes those records as JSON. read_equity_list
 * and read_symbol_change_list both go through read_list. read_list drops blank lines, finds the
 * four needed columns in the first remaining line, and hands the other lines to a row reader. Each
 * row reader splits a line with split_csv_line, looks fields up by column and skips rows that fail
 * its tests. Dates pass through reformat_dmy_date and become JSON null when they do not read.
 */
#include "providers/nse_csv.h"

#include <algorithm>

#include "providers/field_text.h"
#include "providers/market_dates.h"

namespace corvane {

namespace {

// The order matters: read_equity_rows and read_symbol_change_rows unpack CsvColumns in this same
// order.
constexpr std::array<std::string_view, 4> kEquityColumns = {"SYMBOL", "NAME OF COMPANY", "ISIN NUMBER",
                                                            "DATE OF LISTING"};
constexpr std::array<std::string_view, 4> kSymbolChangeColumns = {"NAME OF THE COMPANY", "OLD SYMBOL",
                                                                  "NEW SYMBOL", "EFFECTIVE DATE"};

// This returns null for a column past the end of a short row, so ragged rows are tested rather
// than indexed out of range.
const std::string* field_at(const std::vector<std::string>& fields, std::size_t column) {
  return column < fields.size() ? &fields[column] : nullptr;
}

std::optional<std::string> date_at(const std::vector<std::string>& fields, std::size_t column) {
  const std::string* text = field_at(fields, column);
  // A missing or unreadable date leaves the record without a date instead of dropping the row.
  return text != nullptr ? reformat_dmy_date(*text) : std::nullopt;
}

// Only the length and the "IN" prefix are checked; no check digit is verified.
bool is_isin(const std::string* text) { return text != nullptr && text->size() == 12 && text->starts_with("IN"); }

bool is_present(const std::string* text) { return text != nullptr && !text->empty(); }

template <typename Record>
std::vector<Record> read_list(std::string_view text, const std::array<std::string_view, 4>& names,
                              std::vector<Record> (*read_rows)(std::span<const std::string_view>,
                                                               const CsvColumns&)) {
  std::vector<std::string_view> lines;
  for (std::string_view line : text_lines(text)) {
    // Blankness is tested on the trimmed line, but the untrimmed line is kept, because
    // split_csv_line trims each field itself. The header is the first line that is not blank.
    if (!trim(line).empty()) lines.push_back(line);
  }
  if (lines.empty()) return {};
  auto columns = find_csv_columns(lines.front(), names);
  if (!columns) return {};
  // subspan(1) skips the header, so a file holding only a header gives no records.
  return read_rows(std::span(lines).subspan(1), *columns);
}

}  // namespace

nlohmann::ordered_json to_json(const NseListing& listing) {
  nlohmann::ordered_json out;
  out["symbol"] = listing.symbol;
  out["name"] = listing.name;
  out["isin"] = listing.isin;
  // An absent date is written as null, so every object carries all four keys.
  out["listed"] = listing.listed ? nlohmann::ordered_json(*listing.listed) : nullptr;
  return out;
}

nlohmann::ordered_json to_json(const NseSymbolChange& change) {
  nlohmann::ordered_json out;
  out["name"] = change.name;
  out["old"] = change.old_symbol;
  out["new"] = change.new_symbol;
  out["date"] = change.date ? nlohmann::ordered_json(*change.date) : nullptr;
  return out;
}

std::vector<std::string> split_csv_line(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      // A quoted comma stays in its field, so "\"A, B\",C" gives "A, B" and "C".
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back(trim(field));
      field.clear();
    } else {
      field.push_back(c);
    }
  }
  // The last field is added after the loop, so "a," gives two fields, the second one empty.
  fields.emplace_back(trim(field));
  return fields;
}

std::optional<CsvColumns> find_csv_columns(std::string_view header, const std::array<std::string_view, 4>& names) {
  std::vector<std::string> fields = split_csv_line(header);
  // Header fields are upper-cased but the names are not, so the names must already be upper-case.
  for (std::string& field : fields) field = ascii_upper(field);
  CsvColumns columns{};
  for (std::size_t n = 0; n < names.size(); ++n) {
    // Only the first equal header field counts; a later duplicate column is ignored.
    auto found = std::find(fields.begin(), fields.end(), names[n]);
    if (found == fields.end()) return std::nullopt;
    columns[n] = static_cast<std::size_t>(found - fields.begin());
  }
  return columns;
}

std::vector<NseListing> read_equity_rows(std::span<const std::string_view> rows, const CsvColumns& columns) {
  const auto [symbol_column, name_column, isin_column, listed_column] = columns;
  std::vector<NseListing> listings;
  for (std::string_view row : rows) {
    std::vector<std::string> fields = split_csv_line(row);
    const std::string* isin = field_at(fields, isin_column);
    const std::string* symbol = field_at(fields, symbol_column);
    const std::string* name = field_at(fields, name_column);
    // A name may be empty, but its column must exist in this row.
    if (!is_isin(isin) || !is_present(symbol) || name == nullptr) continue;
    listings.push_back({*symbol, *name, *isin, date_at(fields, listed_column)});
  }
  return listings;
}

std::vector<NseSymbolChange> read_symbol_change_rows(std::span<const std::string_view> rows,
                                                     const CsvColumns& columns) {
  const auto [name_column, old_column, new_column, date_column] = columns;
  std::vector<NseSymbolChange> changes;
  for (std::string_view row : rows) {
    std::vector<std::string> fields = split_csv_line(row);
    const std::string* old_symbol = field_at(fields, old_column);
    const std::string* new_symbol = field_at(fields, new_column);
    const std::string* name = field_at(fields, name_column);
    // Rows whose old and new symbols are equal are skipped, since they record no change.
    if (!is_present(old_symbol) || !is_present(new_symbol) || *old_symbol == *new_symbol || name == nullptr) {
      continue;
    }
    changes.push_back({*name, *old_symbol, *new_symbol, date_at(fields, date_column)});
  }
  return changes;
}

std::vector<NseListing> read_equity_list(std::string_view text) {
  return read_list(text, kEquityColumns, read_equity_rows);
}

std::vector<NseSymbolChange> read_symbol_change_list(std::string_view text) {
  return read_list(text, kSymbolChangeColumns, read_symbol_change_rows);
}

}  // namespace corvane
