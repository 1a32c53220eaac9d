// LedgerPtr: an owned, open ledger connection. The connection itself is
// defined with the ledger code; the state only holds it.
#pragma once

#include <memory>

namespace corvane {

class LedgerConnection;
struct LedgerConnectionDeleter {
  void operator()(LedgerConnection* connection) const;
};
using LedgerPtr = std::unique_ptr<LedgerConnection, LedgerConnectionDeleter>;

}  // namespace corvane
