#include "vault/lock_ledger.h"

#include <system_error>

#include "crypto/ledger_key.h"
#include "documents/orphaned_blobs.h"
#include "ledger/ledger_connection.h"
#include "runtime/data_folder.h"

namespace corvane {

void lock_ledger(AppState& state) {
  if (auto db = state.db.lock()) (**db).reset();
  if (auto key = state.key.lock()) wipe_key(**key);
  if (auto token = state.access_token.lock()) (**token).reset();
  forget_stored_blobs(state);
  std::error_code ignored;
  std::filesystem::remove_all(state.data_dir / kTmpFolderName, ignored);
}

}  // namespace corvane
