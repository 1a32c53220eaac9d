/*
 * Orders price points by date and writes single points, lists of points and dividend-and-split
 * pairs as JSON.
 */
#include "providers/price_point.h"

#include <algorithm>

namespace corvane {

void sort_by_date(std::vector<PricePoint>& points) {
  // Comparing the text is chronological only because dates are zero-padded YYYY-MM-DD. The stable
  // sort keeps points of the same date in their input order.
  std::stable_sort(points.begin(), points.end(),
                   [](const PricePoint& a, const PricePoint& b) { return a.date < b.date; });
}

nlohmann::ordered_json to_json(const PricePoint& point) {
  nlohmann::ordered_json out;
  out["date"] = point.date;
  // The key is "nav" for every kind of value, whether a close, a dividend or a split ratio.
  out["nav"] = point.nav;
  return out;
}

nlohmann::ordered_json to_json(const std::vector<PricePoint>& points) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const PricePoint& point : points) out.push_back(to_json(point));
  return out;
}

nlohmann::ordered_json to_json(const DividendsAndSplits& events) {
  nlohmann::ordered_json out;
  out["dividends"] = to_json(events.dividends);
  out["splits"] = to_json(events.splits);
  return out;
}

}  // namespace corvane
