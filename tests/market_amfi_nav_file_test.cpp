/*
 * Checks parse_amfi_nav_file against a table of semicolon-separated NAV files, each paired with
 * the AmfiScheme rows it must yield in file order. With no header, or one lacking needed columns,
 * fields are read by the fixed positions of kHeader; a fuller header can reorder columns, rename
 * the NAV column, and add Plan, Option and extra columns. Heading lines set a category carried by
 * later rows until another qualifying heading, while fund-house names, blank lines and malformed
 * rows yield nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "providers/amfi_nav_file.h"

namespace corvane {
namespace {

// The standard layout's header, naming code, two ISIN columns, name, NAV and date in that order;
// its presence selects the same layout as no header at all.
const std::string kHeader =
    "Scheme Code;ISIN Div Payout/ ISIN Growth;ISIN Div Reinvestment;Scheme Name;Net Asset Value;Date\n";

// Arguments follow AmfiScheme's aggregate field order, and category defaults to none because most
// cases have no heading line.
AmfiScheme scheme(std::string code, std::string name, std::optional<std::string> isin_growth,
                  std::optional<std::string> isin_reinv, std::optional<double> nav, std::optional<std::string> date,
                  std::optional<std::string> category = std::nullopt) {
  return {std::move(code), std::move(name), std::move(isin_growth), std::move(isin_reinv), nav, std::move(date),
          std::move(category)};
}

// label names the generated test, text is the whole file, and schemes lists the expected rows in
// file order.
struct FileCase {
  const char* label;
  std::string text;
  std::vector<AmfiScheme> schemes;
};

class NavFile : public ::testing::TestWithParam<FileCase> {};

// Compares the whole vector, so order, count and every field matter. The cases show dd-Mon-yyyy
// dates, with the month in any case, becoming yyyy-mm-dd, while ISO dates and NAVs such as N.A. or
// 1,234.5 become none; an ISIN is kept only when, after trimming, it has twelve characters
// starting with upper-case IN.
TEST_P(NavFile, YieldsItsSchemeRows) { EXPECT_EQ(parse_amfi_nav_file(GetParam().text), GetParam().schemes); }

// Plan and Option values join the name with ' - ' unless the name already holds them in any case,
// and a dash or empty value adds nothing, so Gamma Fund with '-' and IDCW becomes 'Gamma Fund -
// IDCW'. A row needs an all-digit code and enough fields for its layout. A heading yields the
// trimmed text inside its outermost parentheses, while a lower-case 'schemes', a semicolon,
// reversed parentheses or no parentheses leave the category unchanged. Duplicate codes are all
// kept, and a final line without a newline still counts.
INSTANTIATE_TEST_SUITE_P(
    Files, NavFile,
    ::testing::Values(
        FileCase{"default_layout_without_header",
                 "119551;INF209KA12Z1;INF209KA13Z9;Aditya Birla Sun Life Banking & PSU Debt Fund - DIRECT - IDCW;105.4521;05-Jan-2024\n",
                 {scheme("119551", "Aditya Birla Sun Life Banking & PSU Debt Fund - DIRECT - IDCW", "INF209KA12Z1",
                         "INF209KA13Z9", 105.4521, "2024-01-05")}},
        FileCase{"standard_header_is_the_default_layout",
                 kHeader + "119551;INF209KA12Z1;INF209KA13Z9;ABSL Banking Fund;105.4521;05-Jan-2024\n",
                 {scheme("119551", "ABSL Banking Fund", "INF209KA12Z1", "INF209KA13Z9", 105.4521, "2024-01-05")}},
        FileCase{"recorded_shape_with_headings_fund_houses_and_blank_lines",
                 kHeader +
                     "\r\n"
                     "Open Ended Schemes(Debt Scheme - Banking and PSU Fund)\r\n"
                     "\r\n"
                     "Aditya Birla Sun Life Mutual Fund\r\n"
                     "\r\n"
                     "119551;INF209KA12Z1;INF209KA13Z9;ABSL Banking & PSU Debt Fund - DIRECT - IDCW;105.4521;05-Jan-2024\r\n"
                     "119552;INF209K01YM1;-;ABSL Banking & PSU Debt Fund - Growth;330.1;05-Jan-2024\r\n"
                     "\r\n"
                     "Open Ended Schemes ( Equity Scheme - Large Cap Fund )\r\n"
                     "HDFC Mutual Fund\r\n"
                     "100033;INF179K01BE2;INF179K01BF9;HDFC Top 100 Fund - IDCW;N.A.;05-JAN-2024\r\n",
                 {scheme("119551", "ABSL Banking & PSU Debt Fund - DIRECT - IDCW", "INF209KA12Z1", "INF209KA13Z9",
                         105.4521, "2024-01-05", "Debt Scheme - Banking and PSU Fund"),
                  scheme("119552", "ABSL Banking & PSU Debt Fund - Growth", "INF209K01YM1", std::nullopt, 330.1,
                         "2024-01-05", "Debt Scheme - Banking and PSU Fund"),
                  scheme("100033", "HDFC Top 100 Fund - IDCW", "INF179K01BE2", "INF179K01BF9", std::nullopt,
                         "2024-01-05", "Equity Scheme - Large Cap Fund")}},
        FileCase{"plan_and_option_columns_and_extra_columns",
                 "Scheme Code;ISIN Div Payout/ISIN Growth;ISIN Div Reinvestment;Scheme Name;Plan;Option;"
                 "Net Asset Value;Repurchase Price;Sale Price;Date\n"
                 "1;INF000000001;;Alpha Fund;Direct;Growth;10.5;10.4;10.6;05-Jan-2024\n"
                 "2;INF000000002;;Beta Fund - DIRECT PLAN - growth;Direct;Growth;11;;;05-Jan-2024\n"
                 "3;INF000000003;;Gamma Fund;-;IDCW;12;;;05-Jan-2024\n"
                 "4;INF000000004;;Delta Fund;;Growth;13;;;05-Jan-2024\n"
                 "5;INF000000005;;Epsilon Fund Direct;Direct;;14;;;05-Jan-2024\n",
                 {scheme("1", "Alpha Fund - Direct - Growth", "INF000000001", std::nullopt, 10.5, "2024-01-05"),
                  scheme("2", "Beta Fund - DIRECT PLAN - growth", "INF000000002", std::nullopt, 11, "2024-01-05"),
                  scheme("3", "Gamma Fund - IDCW", "INF000000003", std::nullopt, 12, "2024-01-05"),
                  scheme("4", "Delta Fund - Growth", "INF000000004", std::nullopt, 13, "2024-01-05"),
                  scheme("5", "Epsilon Fund Direct", "INF000000005", std::nullopt, 14, "2024-01-05")}},
        FileCase{"columns_in_another_order_and_nav_by_its_short_name",
                 "scheme code;Date;NAV;Scheme Name\n"
                 "7;05-Jan-2024;9.99;Zeta Fund\n",
                 {scheme("7", "Zeta Fund", std::nullopt, std::nullopt, 9.99, "2024-01-05")}},
        FileCase{"isins_must_be_twelve_characters_from_IN",
                 "11;-;INF20;Short ISIN Fund;1;05-Jan-2024\n"
                 "12;inf209ka12z1;INF209KA12Z12;Lower And Long Fund;1;05-Jan-2024\n"
                 "13; INF209KA12Z1 ;US0378331005;Padded And Foreign Fund;1;05-Jan-2024\n",
                 {scheme("11", "Short ISIN Fund", std::nullopt, std::nullopt, 1, "2024-01-05"),
                  scheme("12", "Lower And Long Fund", std::nullopt, std::nullopt, 1, "2024-01-05"),
                  scheme("13", "Padded And Foreign Fund", "INF209KA12Z1", std::nullopt, 1, "2024-01-05")}},
        FileCase{"unreadable_navs_and_dates_are_none",
                 "21;;;Iso Date Fund;1.5;2024-01-05\n"
                 "22;;;Bad Nav Fund;1,234.5;05-Jan-2024\n",
                 {scheme("21", "Iso Date Fund", std::nullopt, std::nullopt, 1.5, std::nullopt),
                  scheme("22", "Bad Nav Fund", std::nullopt, std::nullopt, std::nullopt, "2024-01-05")}},
        FileCase{"rows_without_a_numeric_code_or_enough_fields_skipped",
                 "ABC;INF000000001;;Letters Fund;1;05-Jan-2024\n"
                 "12 3;INF000000001;;Spaced Fund;1;05-Jan-2024\n"
                 ";INF000000001;;No Code Fund;1;05-Jan-2024\n"
                 "-5;INF000000001;;Signed Fund;1;05-Jan-2024\n"
                 "31;INF000000001;;Short Row Fund;1\n"
                 "32;INF000000001;;Kept Fund;1;05-Jan-2024\n",
                 {scheme("32", "Kept Fund", "INF000000001", std::nullopt, 1, "2024-01-05")}},
        FileCase{"headings_set_and_keep_the_category",
                 "Interval Fund Schemes (Income)\n"
                 "41;;;Interval One;1;05-Jan-2024\n"
                 "Close Ended Schemes\n"
                 "42;;;Interval Two;1;05-Jan-2024\n"
                 "Open Ended schemes(Lower Case)\n"
                 "Open Ended Schemes(Semi;colon)\n"
                 "Open Ended Schemes)Reversed(\n"
                 "43;;;Interval Three;1;05-Jan-2024\n"
                 "Open Ended Schemes(Hybrid Scheme - (Arbitrage) Fund)\n"
                 "44;;;Arbitrage;1;05-Jan-2024\n",
                 {scheme("41", "Interval One", std::nullopt, std::nullopt, 1, "2024-01-05", "Income"),
                  scheme("42", "Interval Two", std::nullopt, std::nullopt, 1, "2024-01-05", "Income"),
                  scheme("43", "Interval Three", std::nullopt, std::nullopt, 1, "2024-01-05", "Income"),
                  scheme("44", "Arbitrage", std::nullopt, std::nullopt, 1, "2024-01-05",
                         "Hybrid Scheme - (Arbitrage) Fund")}},
        FileCase{"incomplete_header_keeps_the_layout",
                 "Scheme Code;Scheme Name;Net Asset Value\n"
                 "51;;;Still Default;2;05-Jan-2024\n",
                 {scheme("51", "Still Default", std::nullopt, std::nullopt, 2, "2024-01-05")}},
        FileCase{"a_code_given_twice_is_kept_twice",
                 "61;;;First;1;05-Jan-2024\n61;;;Second;2;06-Jan-2024",
                 {scheme("61", "First", std::nullopt, std::nullopt, 1, "2024-01-05"),
                  scheme("61", "Second", std::nullopt, std::nullopt, 2, "2024-01-06")}},
        FileCase{"no_scheme_rows", "Open Ended Schemes(Debt)\n\nSome Mutual Fund\n", {}},
        FileCase{"empty_file", "", {}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace corvane
