// Reading the exchange's public CSV lists: the equity list ("EQUITY_L.csv")
// and the list of trading-code changes ("symbolchange.csv").
//
// Columns are found by their header names, so extra columns and another
// column order are read the same. Blank lines are skipped wherever they are;
// rows that fail a test are skipped without a message.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace corvane {

struct NseListing {
  std::string symbol;                 // not empty
  std::string name;                   // may be empty
  std::string isin;                   // 12 characters beginning "IN"
  std::optional<std::string> listed;  // YYYY-MM-DD

  friend bool operator==(const NseListing&, const NseListing&) = default;
};

struct NseSymbolChange {
  std::string name;                 // may be empty
  std::string old_symbol;           // not empty
  std::string new_symbol;           // not empty, differs from old_symbol
  std::optional<std::string> date;  // YYYY-MM-DD, the day the change took effect

  friend bool operator==(const NseSymbolChange&, const NseSymbolChange&) = default;
};

nlohmann::ordered_json to_json(const NseListing& listing);        // symbol, name, isin, listed
nlohmann::ordered_json to_json(const NseSymbolChange& change);    // name, old, new, date

// The fields of one line. A double quote toggles quoting and is not copied
// (so a doubled one copies nothing); a comma outside quotes ends a field;
// each field is trimmed. An empty line gives one empty field.
std::vector<std::string> split_csv_line(std::string_view line);

using CsvColumns = std::array<std::size_t, 4>;

// The columns of the four `names` in a header line, compared with each
// header field trimmed and upper-cased (the first equal field counts); none
// when any name is missing.
std::optional<CsvColumns> find_csv_columns(std::string_view header, const std::array<std::string_view, 4>& names);

// The listings of the lines after the header, `columns` being those of
// SYMBOL, NAME OF COMPANY, ISIN NUMBER and DATE OF LISTING.
std::vector<NseListing> read_equity_rows(std::span<const std::string_view> rows, const CsvColumns& columns);

// The changes of the lines after the header, `columns` being those of NAME
// OF THE COMPANY, OLD SYMBOL, NEW SYMBOL and EFFECTIVE DATE.
std::vector<NseSymbolChange> read_symbol_change_rows(std::span<const std::string_view> rows,
                                                     const CsvColumns& columns);

// A whole file: its header, then its rows. Empty when the header lacks a
// column or no row is usable.
std::vector<NseListing> read_equity_list(std::string_view text);
std::vector<NseSymbolChange> read_symbol_change_list(std::string_view text);

}  // namespace corvane
