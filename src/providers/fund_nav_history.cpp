/*
 * Reads the NAV history service's answer into dated points and serves market_mf_history. The
 * command builds a client, fetches "/mf/<code>" with the code form-encoded, reads the answer's
 * data list and returns the points as JSON.
 */
#include "providers/fund_nav_history.h"

#include "providers/field_text.h"
#include "providers/market_dates.h"

namespace corvane {

std::vector<PricePoint> read_nav_history(const ServiceJson& answer) {
  std::vector<PricePoint> points;
  const ServiceJson* data = json_member(&answer, "data");
  if (data == nullptr || !data->is_array()) return points;
  for (const ServiceJson& element : *data) {
    auto date_text = json_text(json_member(&element, "date"));
    auto nav_text = json_text(json_member(&element, "nav"));
    // An element missing either text is skipped, so one bad element does not fail the whole list.
    if (!date_text || !nav_text) continue;
    auto date = reformat_numeric_dmy_date(*date_text);
    auto nav = read_decimal(*nav_text);
    if (date && nav) points.push_back({*date, *nav});
  }
  // The service's order is not relied on. Sorting gives ascending dates, and points with equal
  // dates keep the service's order.
  sort_by_date(points);
  return points;
}

Answer market_mf_history(CommandContext& context, std::string code) {
  auto client = build_http_client();
  if (!client) return std::unexpected(client.error());
  auto answer = get_service_json(*client, context.platform.endpoints.mf_history + "/mf/" + form_encode(code));
  if (!answer) return std::unexpected(answer.error());
  return to_json(read_nav_history(*answer));
}

}  // namespace corvane
