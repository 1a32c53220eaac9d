#include "vault/lock_ledger.h"

#include <system_error>

#include "crypto/ledger_key.h"
#include "documents/orphaned_blobs.h"
#include "ledger/ledger_connection.h"
#include "runtime/data_folder.h"

namespace corvane {

void stop_page_statements(AppState& state) {
  state.unlocked = false;
  state.stops.page = true;
}

void lock_ledger(AppState& state) {
  stop_page_statements(state);
  // Every statement stops now, so neither the pool's wait for its lent
  // readers nor the database lock waits for one that would never end.
  state.stops.all = true;
  state.readers.close();
  if (auto db = state.db.lock()) (**db).reset();
  if (auto key = state.key.lock()) wipe_key(**key);
  if (auto token = state.access_token.lock()) (**token).reset();
  forget_stored_blobs(state);
  std::error_code ignored;
  std::filesystem::remove_all(state.data_dir / kTmpFolderName, ignored);
}

}  // namespace corvane
