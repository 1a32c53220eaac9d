// LedgerConnection: the open SQLCipher connection to corvane.db, owned by
// AppState.db from unlock to lock. Closing it (destruction) finalises every
// statement it still holds.
//
// Thread rules: used only while holding the AppState.db lock.
#pragma once

#include <sqlite3.h>

namespace corvane {

class LedgerConnection {
 public:
  // Takes ownership of an open handle.
  explicit LedgerConnection(sqlite3* handle) : handle_(handle) {}
  LedgerConnection(const LedgerConnection&) = delete;
  LedgerConnection& operator=(const LedgerConnection&) = delete;
  ~LedgerConnection();

  [[nodiscard]] sqlite3* handle() const { return handle_; }

 private:
  sqlite3* handle_;
};

}  // namespace corvane
