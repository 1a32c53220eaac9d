/*
 * Turns the MIME types of a file input's accept list into open-dialog filters. Every type must
 * match a row of a fixed table of statement formats. The matched rows, grouped by kind in table
 * order, yield one combined filter and, when there are several kinds, one filter per kind.
 */
#include "shell/accepted_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace corvane {

namespace {

// One table row: the MIME type it matches, the kind name shown in the dialog, and the extension it
// filters on.
struct StatementType {
  std::string_view mime;
  std::string_view kind;
  std::string_view extension;
};

// In the order the kinds are named.
constexpr std::array<StatementType, 6> kStatementTypes{{
    {"application/pdf", "PDF", "pdf"},
    {"text/csv", "CSV", "csv"},
    {"application/vnd.ms-excel", "Excel", "xls"},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "Excel", "xlsx"},
    {"application/vnd.ms-excel.sheet.binary.macroenabled.12", "Excel", "xlsb"},
    {"application/vnd.oasis.opendocument.spreadsheet", "OpenDocument", "ods"},
}};

std::string lowercase(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

std::optional<std::vector<DialogFilter>> accepted_file_filters(const std::vector<std::string>& mime_types) {
  if (mime_types.empty()) return std::nullopt;
  // Matches are flagged by table position, so duplicate input types change nothing and the output
  // follows the table's order, not the input's.
  std::vector<bool> accepted(kStatementTypes.size(), false);
  for (const std::string& mime : mime_types) {
    const std::string lower = lowercase(mime);  // MIME types are case-insensitive
    auto known = std::ranges::find(kStatementTypes, std::string_view(lower), &StatementType::mime);
    if (known == kStatementTypes.end()) return std::nullopt;
    accepted[static_cast<std::size_t>(known - kStatementTypes.begin())] = true;
  }

  DialogFilter every{"", {}};
  std::vector<DialogFilter> kinds;
  for (std::size_t i = 0; i < kStatementTypes.size(); ++i) {
    if (!accepted[i]) continue;
    const StatementType& type = kStatementTypes[i];
    // A new filter starts only when the kind changes, so rows of one kind must stay next to each
    // other: the three Excel rows give a single "Excel" filter with xls, xlsx and xlsb.
    if (kinds.empty() || kinds.back().name != type.kind) kinds.push_back({std::string(type.kind), {}});
    kinds.back().extensions.emplace_back(type.extension);
    every.extensions.emplace_back(type.extension);
  }
  std::string named;
  // Example: accepting "text/csv" and "application/pdf" gives "Statements (PDF, CSV)" with pdf and
  // csv, followed by "PDF" and "CSV".
  for (const DialogFilter& kind : kinds) named += (named.empty() ? "" : ", ") + kind.name;
  every.name = "Statements (" + named + ")";

  std::vector<DialogFilter> filters{std::move(every)};
  // With only one kind, the combined filter is the only one.
  if (kinds.size() > 1) filters.insert(filters.end(), kinds.begin(), kinds.end());
  return filters;
}

}  // namespace corvane
