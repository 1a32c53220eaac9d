// Orphaned blobs: document blobs that no row of the documents table names.
// A doc_store killed before the page wrote its row leaves one behind, often
// cut off half-written, and nothing else would ever remove it.
#pragma once

#include <string>

#include "state/app_state.h"

namespace corvane {

// Notes that doc_store is about to write `blob_id` while the ledger is open:
// the page writes the blob's row only after doc_store answers, so such a
// blob is never taken for an orphan. REQUIRES: called before the file is
// written.
void remember_stored_blob(AppState& state, const std::string& blob_id);

// Called when the ledger locks: no dialog outlives the lock, so a blob that
// no row names by then never gets one, and the next opening removes it.
void forget_stored_blobs(AppState& state);

// Removes every docs/<blob id>.bin of the data folder whose blob id no
// documents row names and that was not stored since the ledger was opened. Only files whose
// name is a valid blob id followed by ".bin" are looked at, and only in the
// data folder's own docs folder (a set-aside ledger's docs folder is never
// touched). When the rows or the blobs stored in this run cannot be read
// (a locked ledger, a poisoned lock) nothing is removed; a failed removal is
// passed over. A row whose blob is missing is left as it is.
// REQUIRES: called on a blocking thread.
void remove_orphaned_blobs(AppState& state);

}  // namespace corvane
