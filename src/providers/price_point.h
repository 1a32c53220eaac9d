// PricePoint: one dated value of a series (a close, an adjusted close, a
// day's high, a NAV, a dividend per share, a split ratio, a rupee rate),
// answered as {"date": "YYYY-MM-DD", "nav": number} whatever the value is.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace corvane {

struct PricePoint {
  std::string date;  // YYYY-MM-DD
  double nav = 0;

  friend bool operator==(const PricePoint&, const PricePoint&) = default;
};

// Ascending by date as text; points of equal date keep their order.
void sort_by_date(std::vector<PricePoint>& points);

nlohmann::ordered_json to_json(const PricePoint& point);
nlohmann::ordered_json to_json(const std::vector<PricePoint>& points);

// {"dividends": [...], "splits": [...]}: cash per share, and each split's
// numerator / denominator (2 for a 2-for-1 split).
struct DividendsAndSplits {
  std::vector<PricePoint> dividends;
  std::vector<PricePoint> splits;
};

nlohmann::ordered_json to_json(const DividendsAndSplits& events);

}  // namespace corvane
