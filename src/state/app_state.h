// AppState: the one shared native state, created by setup_app and alive until
// the process ends (a test's App ends it sooner, after App::quit).
//
// Lock rules: each Guarded field guards only itself; code holds at most one of
// them at a time and never takes a second while holding one. `restoring`,
// `unlocked` and `stops` are read without any lock. `readers` and
// `background` have their own rules; neither is used while a Guarded lock is
// held, nor holds one.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "crypto/secret_bytes.h"
#include "state/background_tasks.h"
#include "state/guarded.h"
#include "state/ledger_ptr.h"
#include "state/reader_pool.h"
#include "state/statement_stops.h"

namespace corvane {

struct AccessToken {
  std::string token;
  std::int64_t expires_at = 0;  // Unix seconds
};

struct DriveState {
  std::optional<std::int64_t> last_ok;  // Unix seconds of the last success in this run
  std::optional<std::string> last_error;
  std::optional<std::string> account;
  std::int64_t next_attempt = 0;  // Unix seconds; 0 = none
  std::uint32_t failures = 0;     // consecutive failed runs
  bool busy = false;
  // Google said the grant is gone and the tokens were cleared: told to the
  // user until a new sign-in or a disconnect.
  bool access_removed = false;
};

struct AppState {
  explicit AppState(std::filesystem::path dir) : data_dir(std::move(dir)) {}
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  const std::filesystem::path data_dir;
  StatementStops stops;   // declared first: every connection reads it until it closes
  Guarded<LedgerPtr> db;  // the writing connection; only a null pointer means "locked"
  ReaderPool readers;     // read-only connections for the page's reads, open while db is
  // Whether the ledger is open, for answers that must not wait for a
  // statement to end: set once the connection is published, cleared as a lock
  // begins.
  std::atomic<bool> unlocked{false};
  Guarded<std::optional<SecretBytes>> key;  // 32 bytes while unlocked
  Guarded<std::optional<AccessToken>> access_token;
  Guarded<std::optional<std::string>> pending_refresh_token;
  Guarded<DriveState> drive;
  std::atomic<bool> restoring{false};
  Guarded<std::set<std::string>> stored_blobs;  // blob ids doc_store wrote since the ledger was opened
  Guarded<std::set<std::atomic<bool>*>> drive_restores;  // the stop flags of the Drive restores under way
  BackgroundTasks background;
};

}  // namespace corvane
