// lock_ledger: closes the ledger and forgets everything that unlocking made
// available. Called by vault_lock and by every set-aside of the ledger.
#pragma once

#include "state/app_state.h"

namespace corvane {

// The start of a lock: the ledger counts as locked from here on
// (AppState.unlocked), and the page's statements stop where they stand and
// no new one starts (AppState.stops.page). The app's own statements still
// run. Never waits.
void stop_page_statements(AppState& state);

// In this order, each lock taken and released before the next: the start of
// a lock as above; every statement told to stop (AppState.stops.all); the
// read-only connections closed, once the reads on them have stopped; drop
// the open connection (and its statement cache); wipe and drop the ledger
// key; forget the cached Google access token; forget which blobs doc_store
// wrote while the ledger was open (so the next opening removes those no row
// names); remove the data folder's tmp folder of decrypted document copies.
// A poisoned lock skips its step; a missing tmp folder or a failed removal
// is ignored. Never fails. The stored refresh token, a pending refresh token
// and the Drive state are kept.
void lock_ledger(AppState& state);

}  // namespace corvane
