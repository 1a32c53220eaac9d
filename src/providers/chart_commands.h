// The commands of the chart service: quotes, price history, dividends and
// splits, and the price on a given date. They keep nothing between calls and
// touch no database; each builds its own HTTP client.
#pragma once

#include <string>
#include <vector>

#include "runtime/command.h"

namespace corvane {

// A list of Quote, one per code in the order asked; a code that fails has its
// `error` set. Fails only when no HTTP client can be built.
Answer market_quotes(CommandContext& context, std::vector<std::string> symbols);

// Monthly points, adjusted close first. Fails with the service's description,
// else "No history", when nothing usable comes back.
Answer market_history(CommandContext& context, std::string symbol);

// Weekly points, close first; fails like market_history.
Answer market_history_weekly(CommandContext& context, std::string symbol);

// DividendsAndSplits over the whole history. Fails without a result (the
// description, else "No data").
Answer market_dividends(CommandContext& context, std::string symbol);

// The last close (market_price_on) or day's high (market_price_high_on) on or
// before `date` (YYYY-MM-DD) within the 10 days before it; null when there is
// none. Fails with the date reader's text for a date that does not read.
Answer market_price_on(CommandContext& context, std::string symbol, std::string date);
Answer market_price_high_on(CommandContext& context, std::string symbol, std::string date);

}  // namespace corvane
