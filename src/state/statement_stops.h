// StatementStops: the switches that stop the ledger's statements while they
// run. Every connection's progress handler reads them on whatever thread is
// stepping it, so they are atomics that never wait for a lock: raising one is
// how a lock or a quit gets past a statement that would never end, where the
// connection's own lock would wait for it.
//
// Both are lowered when a ledger opens, before its connections are published.
#pragma once

#include <atomic>

namespace corvane {

struct StatementStops {
  // Raised when a lock or a quit begins: the page's statements stop where
  // they stand and no new one starts, while the app's own (the last backup
  // before a lock) still run.
  std::atomic<bool> page{false};
  // Raised when the connections are about to close: every statement stops.
  std::atomic<bool> all{false};
};

}  // namespace corvane
