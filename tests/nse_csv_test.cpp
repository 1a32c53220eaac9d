/*
 * Checks the CSV helpers behind the NSE lists. split_csv_line cuts one line into trimmed fields
 * with quote handling. find_csv_columns finds named columns in a header line. read_equity_list and
 * read_symbol_change_list turn whole files into records in file order, skipping rows they cannot
 * use. to_json gives each record a fixed key order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "providers/nse_csv.h"

namespace corvane {
namespace {

struct SplitCase {
  const char* label;
  const char* line;
  std::vector<std::string> fields;
};

class CsvLine : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CsvLine, SplitsAtCommasOutsideQuotes) { EXPECT_EQ(split_csv_line(GetParam().line), GetParam().fields); }

// An empty line is one empty field. A comma inside quotes stays in the field. A doubled quote
// inside quotes adds no character, so "Say ""hi"" Ltd" reads as Say hi Ltd. Spaces and tabs around
// fields are trimmed. A trailing comma adds an empty last field. An unclosed quote takes the rest
// of the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, CsvLine,
    ::testing::Values(SplitCase{"two_fields", "a,b", {"a", "b"}}, SplitCase{"empty_line", "", {""}},
                      SplitCase{"quoted_comma", R"(ABC,"Alpha, Beta & Co Ltd",INE000A01010)",
                                {"ABC", "Alpha, Beta & Co Ltd", "INE000A01010"}},
                      SplitCase{"doubled_quote_copies_nothing", R"(A,"Say ""hi"" Ltd")", {"A", "Say hi Ltd"}},
                      SplitCase{"fields_trimmed", "  A , B\t,", {"A", "B", ""}},
                      SplitCase{"unclosed_quote_runs_to_the_end", R"(A,"B,C)", {"A", "B,C"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Header names are trimmed and compared case-insensitively. The result lists column positions in
// the order the names were asked for: SYMBOL at 2, NAME OF COMPANY at 4, ISIN NUMBER at 3 and DATE
// OF LISTING at 0. The second SYMBOL at 5 is ignored, since the first match wins. A header missing
// any asked-for name gives no columns.
TEST(CsvColumns, AreFoundByNameInAnyCaseAndOrder) {
  auto columns = find_csv_columns(" date of listing ,Extra,symbol,ISIN NUMBER,Name of Company,SYMBOL",
                                  {"SYMBOL", "NAME OF COMPANY", "ISIN NUMBER", "DATE OF LISTING"});
  ASSERT_TRUE(columns.has_value());
  EXPECT_EQ(*columns, (CsvColumns{2, 4, 3, 0}));
  EXPECT_FALSE(find_csv_columns("SYMBOL,NAME OF COMPANY,ISIN NUMBER", {"SYMBOL", "NAME OF COMPANY", "ISIN NUMBER",
                                                                      "DATE OF LISTING"}));
}

// The first line of the equity list, with the spaces after its commas that column lookup must
// trim.
const std::string kEquityHeader =
    "SYMBOL,NAME OF COMPANY, SERIES, DATE OF LISTING, PAID UP VALUE, MARKET LOT, ISIN NUMBER, FACE VALUE\n";

struct EquityCase {
  const char* label;
  std::string text;
  std::vector<NseListing> listings;
};

class EquityList : public ::testing::TestWithParam<EquityCase> {};

TEST_P(EquityList, ReadsUsableRowsInFileOrder) { EXPECT_EQ(read_equity_list(GetParam().text), GetParam().listings); }

// DD-MON-YYYY listing dates become ISO text, for example 06-OCT-2008 becomes 2008-10-06. The
// header may come in any case and order, after blank lines, with CRLF endings, blank lines between
// rows and no final newline. Rows are dropped for a short, lower-case or US-prefixed ISIN, an
// empty symbol, or a line too short to reach the ISIN. An empty name is kept. An ISO listing date,
// or a row that ends before the date column, keeps the row with a null date. A header missing a
// column, or only blank lines, gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, EquityList,
    ::testing::Values(
        EquityCase{"recorded_shape",
                   kEquityHeader +
                       "20MICRONS,20 Microns Limited,EQ,06-OCT-2008,5,1,INE144J01027,5\n"
                       "RELIANCE,Reliance Industries Limited,EQ,29-NOV-1995,10,1,INE002A01018,10\n",
                   {{"20MICRONS", "20 Microns Limited", "INE144J01027", "2008-10-06"},
                    {"RELIANCE", "Reliance Industries Limited", "INE002A01018", "1995-11-29"}}},
        EquityCase{"lower_case_header_other_order_windows_lines_blank_lines_no_final_newline",
                   "\r\n  \r\nisin number,symbol,date of listing,name of company\r\n\r\n"
                   "INE144J01027,20MICRONS,06-Oct-2008,\"20 Microns, Limited\"\r\n\r\n"
                   "INE002A01018,RELIANCE,29-NOV-1995,Reliance Industries Limited",
                   {{"20MICRONS", "20 Microns, Limited", "INE144J01027", "2008-10-06"},
                    {"RELIANCE", "Reliance Industries Limited", "INE002A01018", "1995-11-29"}}},
        EquityCase{"bad_isins_and_empty_codes_skipped",
                   kEquityHeader +
                       "SHORT,Short Isin Ltd,EQ,06-OCT-2008,5,1,INE144J010,5\n"
                       "LOWER,Lower Isin Ltd,EQ,06-OCT-2008,5,1,ine144j01027,5\n"
                       "FOREIGN,Foreign Isin Ltd,EQ,06-OCT-2008,5,1,US0378331005,5\n"
                       ",No Code Ltd,EQ,06-OCT-2008,5,1,INE144J01027,5\n"
                       "TRUNC,Truncated Ltd\n"
                       "KEPT,,EQ,06-OCT-2008,5,1,INE144J01027,5\n",
                   {{"KEPT", "", "INE144J01027", "2008-10-06"}}},
        EquityCase{"unreadable_or_missing_listing_date_is_null",
                   "SYMBOL,NAME OF COMPANY,ISIN NUMBER,DATE OF LISTING\n"
                   "ABC,Abc Ltd,INE000A01010,2008-10-06\n"
                   "XYZ,Xyz Ltd,INE000A01011\n",
                   {{"ABC", "Abc Ltd", "INE000A01010", std::nullopt}, {"XYZ", "Xyz Ltd", "INE000A01011", std::nullopt}}},
        EquityCase{"header_missing_a_column", "SYMBOL,NAME OF COMPANY,ISIN NUMBER\nABC,Abc,INE000A01010\n", {}},
        EquityCase{"only_blank_lines", "\n \r\n", {}}),
    [](const auto& info) { return std::string(info.param.label); });

struct ChangeCase {
  const char* label;
  std::string text;
  std::vector<NseSymbolChange> changes;
};

class SymbolChangeList : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(SymbolChangeList, ReadsUsableRowsInFileOrder) {
  EXPECT_EQ(read_symbol_change_list(GetParam().text), GetParam().changes);
}

// A header whose names differ, such as the SM_ columns, matches nothing, so no row is read. A row
// is dropped when its new symbol is empty, exactly equals the old one, or its line is too short. A
// change only in case counts as a change. An empty name is kept, and an unreadable date becomes
// null.
INSTANTIATE_TEST_SUITE_P(
    Files, SymbolChangeList,
    ::testing::Values(
        ChangeCase{"header_with_other_column_names",
                   "SM_KEY_SYMBOL,SM_NAME_OF_THE_COMPANY,SM_OLD_SYMBOL,SM_NEW_SYMBOL,SM_APPLICABLE_FROM\n"
                   "x,y,z,w,v\n",
                   {}},
        ChangeCase{"named_columns",
                   "NAME OF THE COMPANY,OLD SYMBOL,NEW SYMBOL,EFFECTIVE DATE\n"
                   "\"Zomato, Limited\",ZOMATO,ETERNAL,20-Mar-2025\n"
                   "Same Code Ltd,SAME,SAME,01-Jan-2024\n"
                   "Case Change Ltd,ABC,abc,01-Jan-2024\n"
                   "No New Code Ltd,OLD,,01-Jan-2024\n"
                   ",NONAME,NEWNAME,not a date\n"
                   "Short Row Ltd,ONLYOLD\n",
                   {{"Zomato, Limited", "ZOMATO", "ETERNAL", "2025-03-20"},
                    {"Case Change Ltd", "ABC", "abc", "2024-01-01"},
                    {"", "NONAME", "NEWNAME", std::nullopt}}}),
    [](const auto& info) { return std::string(info.param.label); });

// Keys come out in declaration order, and a missing date is written as null.
TEST(SymbolChangeJson, KeysComeInTheirOrder) {
  EXPECT_EQ(to_json(NseSymbolChange{"Alpha", "OLD", "NEW", std::nullopt}).dump(),
            R"({"name":"Alpha","old":"OLD","new":"NEW","date":null})");
  EXPECT_EQ(to_json(NseListing{"ABC", "", "INE000A01010", "2008-10-06"}).dump(),
            R"({"symbol":"ABC","name":"","isin":"INE000A01010","listed":"2008-10-06"})");
}

}  // namespace
}  // namespace corvane
