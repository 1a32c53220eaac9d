// market_amfi_sync: downloads AMFI's NAV file and writes every scheme into
// the ledger's mf_schemes table, the one domain table the native side writes.
//
// The download and the parsing happen before the database lock is taken, so
// SQL commands wait only for the write itself; the write is one transaction,
// so a failure leaves the table as it was.
#pragma once

#include <expected>
#include <string>
#include <vector>

#include "net/endpoints.h"
#include "providers/amfi_nav_file.h"
#include "runtime/command.h"

namespace corvane {

// The NAV file's text from AMFI's primary host, else its second one. Errors:
// the text of a client that cannot be built; "Couldn't reach AMFI: <last
// error>" when neither host gives a file, the last error being the client's
// text or "AMFI returned <status and reason>".
[[nodiscard]] std::expected<std::string, std::string> download_amfi_nav_file(const Endpoints& endpoints);

// Inserts or updates every scheme, in order (a code given twice: the later
// row wins), in one transaction. Errors: "state poisoned", "locked" (no open
// ledger), or the database's text, with the transaction rolled back.
[[nodiscard]] std::expected<void, std::string> upsert_mf_schemes(AppState& state,
                                                                 const std::vector<AmfiScheme>& schemes);

// The number of schemes parsed and written. Fails as the two steps above,
// or with "AMFI file had no schemes; the format may have changed" when the
// file parses to nothing, writing nothing.
Answer market_amfi_sync(CommandContext& context);

}  // namespace corvane
