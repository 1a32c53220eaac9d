// market_mf_history: one mutual-fund scheme's whole NAV history, from a
// public NAV history service ("/mf/<scheme code>").
#pragma once

#include <string>
#include <vector>

#include "providers/price_point.h"
#include "providers/service_json.h"
#include "runtime/command.h"

namespace corvane {

// The points of the answer's `data` list: objects whose `date` is a
// "DD-MM-YYYY" text and whose `nav` is a text that reads as a decimal
// number. A NAV sent as a JSON number is skipped, as is every other
// element. Sorted by date (stable); no `data` list gives none.
std::vector<PricePoint> read_nav_history(const ServiceJson& answer);

// A list of PricePoint, possibly empty. Fails with the client's text when the
// request or the JSON reading fails.
Answer market_mf_history(CommandContext& context, std::string code);

}  // namespace corvane
