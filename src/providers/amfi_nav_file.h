// Parsing AMFI's NAV file (NAVAll.txt): every mutual-fund scheme with its
// ISINs, latest NAV and NAV date, grouped under category headings.
//
// The file is ";"-separated text: optional header lines naming the columns,
// category headings such as "Open Ended Schemes(Debt Scheme - Gilt Fund)",
// fund-house lines, blank lines and the scheme rows. Only the scheme rows
// give schemes; every other line is skipped without a message.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// One scheme row; also the row written into mf_schemes.
struct AmfiScheme {
  std::string code;  // ASCII digits, the AMFI scheme code
  std::string name;  // extended by plan and option when the file has those columns
  std::optional<std::string> isin_growth;  // 12 characters beginning "IN"
  std::optional<std::string> isin_reinv;
  std::optional<double> nav;
  std::optional<std::string> nav_date;  // YYYY-MM-DD
  std::optional<std::string> category;  // of the latest heading above the row

  friend bool operator==(const AmfiScheme&, const AmfiScheme&) = default;
};

// The schemes of `text` in file order. Until a header line names them the
// columns are: code; ISIN; ISIN; name; NAV; date. The code is always column
// 0 and the ISINs columns 1 and 2.
std::vector<AmfiScheme> parse_amfi_nav_file(std::string_view text);

}  // namespace corvane
