// nse_equities and nse_symbol_changes: the exchange's public lists of listed
// equities and of trading-code changes, so the page can follow a holding
// whose code changed. Nothing is stored or kept between calls.
#pragma once

#include <expected>
#include <string>

#include "net/http_client.h"
#include "runtime/command.h"

namespace corvane {

// The text of "<archive base>/content/equities/<file name>". Errors: the
// client's text for a failed request; "NSE <file name>: HTTP <status>" for a
// status outside 200 to 299.
[[nodiscard]] std::expected<std::string, std::string> fetch_nse_file(HttpClient& client,
                                                                     const std::string& archive_base,
                                                                     const std::string& file_name);

// A list of NseListing in file order, or "NSE equity list: nothing could be read".
Answer nse_equities(CommandContext& context);

// A list of NseSymbolChange in file order, or "NSE code changes: nothing could be read".
Answer nse_symbol_changes(CommandContext& context);

}  // namespace corvane
