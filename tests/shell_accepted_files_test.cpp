// The shell's open dialog for the page's file inputs: what each filter lets
// through, matched by file name as GTK matches its patterns.
#include "shell/accepted_files.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

// The types the import page's statement input accepts.
const std::vector<std::string> kStatementInput{
    "application/pdf",
    "text/csv",
    "application/vnd.ms-excel",
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
    "application/vnd.ms-excel.sheet.binary.macroEnabled.12",
    "application/vnd.oasis.opendocument.spreadsheet",
};

// True when any of the filter's patterns matches the whole name; flags 0 make fnmatch
// case-sensitive, so upper-case names pass only where filter_patterns gives patterns that cover
// them.
bool lets_through(const DialogFilter& filter, const std::string& file_name) {
  for (const std::string& pattern : filter_patterns(filter)) {
    if (fnmatch(pattern.c_str(), file_name.c_str(), 0) == 0) return true;
  }
  return false;
}

// The filters' names in dialog order, so the whole list can be compared at once.
std::vector<std::string> names(const std::vector<DialogFilter>& filters) {
  std::vector<std::string> found;
  for (const DialogFilter& filter : filters) found.push_back(filter.name);
  return found;
}

// The first filter joins every accepted kind; "statement.pdf.bak" and a bare "csv" fail because a
// pattern must match the whole name.
TEST(AcceptedFileFilters, TheStatementInputSeesEveryStatementInOneFolderAndCanNarrowByKind) {
  auto filters = accepted_file_filters(kStatementInput);
  ASSERT_TRUE(filters.has_value());
  EXPECT_EQ(names(*filters), (std::vector<std::string>{"Statements (PDF, CSV, Excel, OpenDocument)", "PDF", "CSV",
                                                       "Excel", "OpenDocument"}));
  const DialogFilter& every = filters->front();
  for (const char* file : {"fd-list.csv", "deposits.xlsx", "cas.pdf", "old.xls", "pension.ods", "bank.xlsb", "CAS.PDF",
                           "Deposits.XLSX"}) {
    EXPECT_TRUE(lets_through(every, file)) << file;
  }
  for (const char* file : {"notes.txt", "photo.jpg", "statement.pdf.bak", "csv"}) {
    EXPECT_FALSE(lets_through(every, file)) << file;
  }
  // Index 3 is Excel by the order checked above; it lets through the three Excel extensions and no
  // other kind.
  const DialogFilter& excel = (*filters)[3];
  EXPECT_TRUE(lets_through(excel, "a.xls") && lets_through(excel, "a.xlsx") && lets_through(excel, "a.xlsb"));
  EXPECT_FALSE(lets_through(excel, "a.csv") || lets_through(excel, "a.ods") || lets_through(excel, "a.pdf"));
}

// The type is given in upper case and still recognised, and a single kind yields only the combined
// filter.
TEST(AcceptedFileFilters, OneKindGivesOneFilterNamedForIt) {
  auto filters = accepted_file_filters({"APPLICATION/PDF"});
  ASSERT_TRUE(filters.has_value());
  EXPECT_EQ(names(*filters), std::vector<std::string>{"Statements (PDF)"});
  EXPECT_TRUE(lets_through(filters->front(), "cas.pdf"));
  EXPECT_FALSE(lets_through(filters->front(), "fd-list.csv"));
}

// nullopt means no filters are set: an empty list, or any type outside the known ones even beside
// known ones, leaves the dialog to WebKit.
TEST(AcceptedFileFilters, AnInputWithoutTypesOrWithAnotherTypeIsLeftToWebKit) {
  EXPECT_EQ(accepted_file_filters({}), std::nullopt);
  EXPECT_EQ(accepted_file_filters({"application/pdf", "image/png"}), std::nullopt);
  EXPECT_EQ(accepted_file_filters({"image/*"}), std::nullopt);
}

}  // namespace
}  // namespace corvane
