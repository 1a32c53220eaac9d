/*
 * Turns a semicolon-separated NAV listing into a list of schemes, reading the lines in order. Each
 * line is tried as a column header, then a category heading, then a scheme row; lines that are
 * none of these are skipped. A header replaces the layout used by later rows, and a heading sets
 * the category given to every later scheme until the next heading. Before any header, rows use
 * name, NAV and date in columns 3, 4 and 5.
 */
#include "providers/amfi_nav_file.h"

#include <algorithm>

#include "providers/field_text.h"
#include "providers/market_dates.h"

namespace corvane {

namespace {

// plan and option stay empty unless a header names them, and then row names are left as they are.
struct Layout {
  std::size_t name = 3;
  std::size_t nav = 4;
  std::size_t date = 5;
  std::optional<std::size_t> plan;
  std::optional<std::size_t> option;
};

std::vector<std::string_view> trimmed_fields(std::string_view line) {
  std::vector<std::string_view> fields = split_text(line, ';');
  for (std::string_view& field : fields) field = trim(field);
  return fields;
}

template <typename Test>
std::optional<std::size_t> first_column(const std::vector<std::string>& fields, Test test) {
  auto found = std::find_if(fields.begin(), fields.end(), test);
  if (found == fields.end()) return std::nullopt;
  return static_cast<std::size_t>(found - fields.begin());
}

// The layout a header line names, or none when the line is not a header or
// lacks the name, NAV or date column.
std::optional<Layout> read_header(std::string_view line) {
  std::vector<std::string> fields;
  for (std::string_view field : trimmed_fields(line)) fields.push_back(ascii_lower(field));
  // Only a line whose first column begins with "scheme code", in any case, is a header.
  if (!fields.front().starts_with("scheme code")) return std::nullopt;
  auto equal_to = [](std::string_view wanted) { return [wanted](const std::string& field) { return field == wanted; }; };
  auto name = first_column(fields, equal_to("scheme name"));
  // The NAV column is the first whose name contains "net asset value" or is exactly "nav".
  auto nav = first_column(fields, [](const std::string& field) {
    return field.find("net asset value") != std::string::npos || field == "nav";
  });
  auto date = first_column(fields, equal_to("date"));
  // Without all three columns the line is no header and goes on to the heading and row checks.
  if (!name || !nav || !date) return std::nullopt;
  return Layout{*name, *nav, *date, first_column(fields, equal_to("plan")), first_column(fields, equal_to("option"))};
}

// The category a heading line names, e.g. "Debt Scheme - Gilt Fund" of
// "Open Ended Schemes(Debt Scheme - Gilt Fund)"; none for any other line.
std::optional<std::string> read_category_heading(std::string_view line) {
  line = trim(line);
  if (line.find("Schemes") == std::string_view::npos || line.find(';') != std::string_view::npos) {
    return std::nullopt;
  }
  auto open = line.find('(');
  auto close = line.rfind(')');
  // Takes the text from the first "(" to the last ")", so nested brackets stay inside the
  // category.
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
  return std::string(trim(line.substr(open + 1, close - open - 1)));
}

std::optional<std::string> isin_at(const std::vector<std::string_view>& fields, std::size_t column) {
  if (column >= fields.size()) return std::nullopt;
  std::string_view text = fields[column];
  // Only a 12-character field beginning with "IN" is taken; any other text gives none.
  if (text.size() != 12 || !text.starts_with("IN")) return std::nullopt;
  return std::string(text);
}

// Files that carry plan and option columns leave them out of some names.
void append_unless_named(std::string& name, const std::vector<std::string_view>& fields,
                         std::optional<std::size_t> column) {
  if (!column || *column >= fields.size()) return;
  std::string_view part = fields[*column];
  if (part.empty() || part == "-") return;
  // With name "Fund X Growth", plan "Direct" and option "Growth", the plan call gives "Fund X
  // Growth - Direct", and the option call adds nothing because "growth" is already in the
  // lower-cased name.
  if (ascii_lower(name).find(ascii_lower(part)) == std::string::npos) name.append(" - ").append(part);
}

std::optional<AmfiScheme> read_scheme_row(std::string_view line, const Layout& layout,
                                          const std::optional<std::string>& category) {
  std::vector<std::string_view> fields = trimmed_fields(line);
  // Every column the layout reads must exist; with the defaults a row needs at least 6 fields.
  const std::size_t needed = std::max({layout.name, layout.nav, layout.date}) + 1;
  // The first field must be all digits, which turns away lines that do not start with a numeric
  // code.
  if (fields.size() < needed || !is_ascii_digits(fields[0])) return std::nullopt;
  AmfiScheme scheme;
  scheme.code = std::string(fields[0]);
  scheme.name = std::string(fields[layout.name]);
  append_unless_named(scheme.name, fields, layout.plan);
  append_unless_named(scheme.name, fields, layout.option);
  scheme.isin_growth = isin_at(fields, 1);
  scheme.isin_reinv = isin_at(fields, 2);
  scheme.nav = read_decimal(fields[layout.nav]);
  scheme.nav_date = reformat_dmy_date(fields[layout.date]);
  scheme.category = category;
  return scheme;
}

}  // namespace

std::vector<AmfiScheme> parse_amfi_nav_file(std::string_view text) {
  std::vector<AmfiScheme> schemes;
  Layout layout;
  std::optional<std::string> category;
  for (std::string_view line : text_lines(text)) {
    if (auto header = read_header(line)) {
      layout = *header;
    } else if (auto heading = read_category_heading(line)) {
      category = std::move(heading);
    } else if (auto scheme = read_scheme_row(line, layout, category)) {
      schemes.push_back(std::move(*scheme));
    }
  }
  return schemes;
}

}  // namespace corvane
