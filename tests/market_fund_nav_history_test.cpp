/*
 * Checks read_nav_history, which turns a fund-history answer's data list into ascending dated
 * price points, and the market_mf_history command, which fetches that answer from a fake service
 * and returns the points as JSON. The parameterised rows show which list elements are kept and how
 * their dates are converted. The command tests cover the request path, an unknown scheme, and both
 * failures: a body that is not JSON and a service that cannot be reached.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "providers/fund_nav_history.h"
#include "support/dispatch.h"
#include "support/fake_market_service.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

struct NavCase {
  const char* label;
  const char* data;  // the answer's "data" member
  std::vector<PricePoint> points;
};

class NavHistory : public ::testing::TestWithParam<NavCase> {};

// Wraps each row's data in a full answer with meta and status, so only data differs between cases.
TEST_P(NavHistory, KeepsTextNavsOnDayMonthYearDates) {
  ServiceJson answer = ServiceJson::parse(
      std::string(R"({"meta":{"fund_house":"Axis Mutual Fund","scheme_code":120465},"data":)") + GetParam().data +
      R"(,"status":"SUCCESS"})");
  EXPECT_EQ(read_nav_history(answer), GetParam().points);
}

// Only elements with a text nav and a numeric day-month-year date are kept. A numeric nav, a month
// name, ISO order, 31-02, "N.A.", a missing member and a non-object element are each skipped.
// Output is ascending by date. Zero and negative navs pass, and equal dates keep the answer's
// order, including an unpadded date equal to a padded one. A data member that is not a list gives
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Answers, NavHistory,
    ::testing::Values(
        NavCase{"newest_first_comes_out_ascending",
                R"([{"date":"05-01-2024","nav":"55.12340"},{"date":"04-01-2024","nav":"55.00010"},{"date":"29-12-2023","nav":"54.7"}])",
                {{"2023-12-29", 54.7}, {"2024-01-04", 55.0001}, {"2024-01-05", 55.1234}}},
        NavCase{"numeric_navs_and_odd_elements_skipped",
                R"([{"date":"05-01-2024","nav":55.1},{"date":"05-Jan-2024","nav":"55.1"},{"date":"2024-01-05","nav":"55.1"},
                    {"date":"31-02-2024","nav":"55.1"},{"date":"06-01-2024","nav":"N.A."},{"date":"08-01-2024"},
                    {"nav":"1"},"09-01-2024",null,{"date":"10-01-2024","nav":"56"}])",
                {{"2024-01-10", 56}}},
        NavCase{"no_lower_bound", R"([{"date":"05-01-2024","nav":"0.00000"},{"date":"06-01-2024","nav":"-1.5"}])",
                {{"2024-01-05", 0}, {"2024-01-06", -1.5}}},
        NavCase{"equal_dates_keep_answer_order", R"([{"date":"05-01-2024","nav":"2"},{"date":"5-1-2024","nav":"1"}])",
                {{"2024-01-05", 2}, {"2024-01-05", 1}}},
        NavCase{"data_not_a_list", R"({"05-01-2024":"1"})", {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(NavHistory, AnswerWithoutDataIsEmpty) {
  // An answer without a data member yields no points.
  EXPECT_TRUE(read_nav_history(ServiceJson::parse(R"({"meta":{},"status":"SUCCESS"})")).empty());
}

class NavHistoryCommand : public ::testing::Test {
 protected:
  // Each test starts against the fake service and may repoint the endpoint afterwards.
  void SetUp() override { test.app.platform().endpoints.mf_history = service.base_url(); }
  testing::Reply history(const std::string& code) {
    return testing::call_command(test.app, "market_mf_history", {{"code", code}});
  }

  testing::TempDir dir;
  testing::TestApp test{dir.path()};
  testing::FakeMarketService service;
};

// The scheme code is appended to /mf/, and each point comes out with an ISO date and a numeric
// nav.
TEST_F(NavHistoryCommand, AnswersTheSchemesPoints) {
  service.answer("/mf/120465", R"({"meta":{"scheme_code":120465},"data":[{"date":"05-01-2024","nav":"55.12"}]})");
  auto answer = history("120465");
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ(answer->dump(), R"([{"date":"2024-01-05","nav":55.12}])");
}

// An unknown scheme answers an empty data list, which is a success with no points.
TEST_F(NavHistoryCommand, AnUnknownSchemeIsAnEmptyList) {
  service.answer("/mf/999999", R"({"meta":{},"data":[],"status":"SUCCESS"})");
  auto answer = history("999999");
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ(answer->dump(), "[]");
}

// The code is form-encoded as a single path segment: '/' becomes %2F and a space becomes '+', so
// ".." cannot climb out of /mf/.
TEST_F(NavHistoryCommand, TheCodeIsEncodedIntoThePath) {
  (void)history("12/../x y");
  EXPECT_THAT(service.requests(), ElementsAre("/mf/12%2F..%2Fx+y"));
}

// The 502 body is HTML, so the failure reported is the decoding error.
TEST_F(NavHistoryCommand, FailsWhenTheAnswerIsNotJson) {
  service.answer("/mf/120465", "<html>502 Bad Gateway</html>", 502);
  auto answer = history("120465");
  ASSERT_FALSE(answer.has_value());
  EXPECT_THAT(answer.error(), StartsWith("error decoding response body: "));
}

// The HTTP client's connection error text reaches the caller.
TEST_F(NavHistoryCommand, FailsWhenTheServiceCannotBeReached) {
  test.app.platform().endpoints.mf_history = testing::unreachable_base_url();
  auto answer = history("120465");
  ASSERT_FALSE(answer.has_value());
  EXPECT_THAT(answer.error(), ::testing::HasSubstr("Couldn't connect"));
}

}  // namespace
}  // namespace corvane
