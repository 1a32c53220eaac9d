/*
 * Destruction closes the owned handle with sqlite3_close_v2; the deleter type only deletes the
 * connection.
 */
#include "lib/ledger_connection.h"

#include "state/app_state.h"

namespace corvane {

LedgerConnection::~LedgerConnection() { sqlite3_close_v2(handle_); }

void LedgerConnectionDeleter::operator()(LedgerConnection* connection) const { delete connection; }

}  // namespace corvane
