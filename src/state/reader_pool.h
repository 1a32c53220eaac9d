// ReaderPool: the ledger's read-only connections, beside the one writing
// connection in AppState.db, so that reads run side by side and a small read
// never waits behind a large one. Each connection serves one read at a time.
//
// Thread rules: every member may be called from any thread. The pool's own
// mutex is held only to lend or take back a connection, never while a read
// runs, and no other lock is taken while it is held.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "state/ledger_ptr.h"

namespace corvane {

class ReaderPool {
 public:
  // A connection lent for one read; it goes back to the pool when this goes
  // away, or is closed then when the pool was closed meanwhile.
  class Lent {
   public:
    Lent(Lent&& other) noexcept;
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
    Lent& operator=(Lent&&) = delete;
    ~Lent();
    [[nodiscard]] LedgerConnection& connection() const { return *connection_; }

   private:
    friend class ReaderPool;
    Lent(ReaderPool* pool, LedgerPtr connection, std::uint64_t generation)
        : pool_(pool), connection_(std::move(connection)), generation_(generation) {}
    ReaderPool* pool_;
    LedgerPtr connection_;
    std::uint64_t generation_;
  };

  ReaderPool() = default;
  ReaderPool(const ReaderPool&) = delete;
  ReaderPool& operator=(const ReaderPool&) = delete;
  // Closes the pool as close() does, so that no read still running can hand
  // its connection back to a pool that is gone.
  ~ReaderPool() { close(); }

  // Makes `readers` the pool's connections; any held before are closed as by
  // close().
  void open(std::vector<LedgerPtr> readers);

  // Closes every connection: the idle ones at once, and waits for the lent
  // ones to come back and be closed. REQUIRES: whatever runs on a lent one
  // has been told to stop (StatementStops), or the wait lasts as long as it.
  void close();

  // A free connection, waiting for one while all are lent; none when the
  // pool holds no connections (closed, or never opened).
  [[nodiscard]] std::optional<Lent> borrow();

  // How many connections the pool holds, lent ones included.
  [[nodiscard]] std::size_t size();

 private:
  void take_back(LedgerPtr connection, std::uint64_t generation);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<LedgerPtr> idle_;   // guarded by mutex_
  std::size_t lent_ = 0;          // guarded by mutex_; lent by this generation or an earlier one
  std::size_t size_ = 0;          // guarded by mutex_; connections of this generation
  std::uint64_t generation_ = 0;  // guarded by mutex_; advanced by every open() and close()
};

}  // namespace corvane
