/*
 * Builds the list of market-data commands, pairing each command name with its argument names and
 * the function that handles it.
 */
#include "providers/market_commands.h"

#include "providers/amfi_sync.h"
#include "providers/chart_commands.h"
#include "providers/exchange_rates.h"
#include "providers/fund_nav_history.h"
#include "providers/nse_lists.h"
#include "providers/symbol_search.h"

namespace corvane {

std::vector<Command> market_commands() {
  // The argument names line up with the handler's parameters after the context, as the market_fx
  // and market_fx_history signatures show. The nse_ entries list none because their handlers take
  // only the context.
  return {
      make_command("market_quotes", {"symbols"}, market_quotes),
      make_command("market_history", {"symbol"}, market_history),
      make_command("market_history_weekly", {"symbol"}, market_history_weekly),
      make_command("market_dividends", {"symbol"}, market_dividends),
      make_command("market_price_on", {"symbol", "date"}, market_price_on),
      make_command("market_price_high_on", {"symbol", "date"}, market_price_high_on),
      make_command("market_search", {"query"}, market_search),
      make_command("market_fx", {"currencies"}, market_fx),
      make_command("market_fx_history", {"currency", "start"}, market_fx_history),
      make_command("market_mf_history", {"code"}, market_mf_history),
      make_command("market_amfi_sync", {}, market_amfi_sync),
      make_command("nse_equities", {}, nse_equities),
      make_command("nse_symbol_changes", {}, nse_symbol_changes),
  };
}

}  // namespace corvane
