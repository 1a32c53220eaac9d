// with_ledger: the one way to reach the open connection from a command.
#pragma once

#include <expected>
#include <string>
#include <type_traits>

#include "ledger/ledger_connection.h"
#include "state/app_state.h"

namespace corvane {

// Runs `work(LedgerConnection&)` while holding the AppState.db lock, for the
// whole of `work`. `work` answers std::expected<T, std::string>. Answers
// "state poisoned" when the lock is poisoned and "locked" when no ledger is
// open, without calling `work`.
template <typename Work>
auto with_ledger(AppState& state, Work&& work) -> std::invoke_result_t<Work, LedgerConnection&> {
  auto db = state.db.lock();
  if (!db) return std::unexpected(db.error());
  if (!**db) return std::unexpected(std::string(kLedgerLockedText));
  return work(***db);
}

}  // namespace corvane
