#include "ledger/sqlite_heap.h"

#include <sqlite3.h>
#include <sys/resource.h>

namespace corvane {

namespace {

void* heap_malloc(int bytes) { return bytes <= 0 ? nullptr : sqlite_heap().allocate(static_cast<std::size_t>(bytes)); }
void heap_free(void* block) { sqlite_heap().release(block); }
void* heap_realloc(void* block, int bytes) {
  return bytes <= 0 ? nullptr : sqlite_heap().resize(block, static_cast<std::size_t>(bytes));
}
int heap_size(void* block) { return static_cast<int>(LockedArena::usable_size(block)); }
int heap_roundup(int bytes) { return static_cast<int>(LockedArena::rounded_size(static_cast<std::size_t>(bytes))); }
int heap_init(void*) { return SQLITE_OK; }
void heap_shutdown(void*) {}

void raise_locked_memory_limit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_MEMLOCK, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  (void)setrlimit(RLIMIT_MEMLOCK, &limit);
}

}  // namespace

LockedArena& sqlite_heap() {
  // Never destroyed: SQLite frees its last blocks at exit, after static
  // destructors may have run.
  static LockedArena* arena = new LockedArena;
  return *arena;
}

bool use_sqlite_heap() {
  static const bool used = [] {
    raise_locked_memory_limit();
    static const sqlite3_mem_methods methods = {heap_malloc, heap_free,     heap_realloc, heap_size,
                                                heap_roundup, heap_init, heap_shutdown, nullptr};
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) != SQLITE_OK) return false;
    // SQLite's count of its memory takes a mutex of its own around every
    // allocation, a second one beside the arena's, that the readers running
    // side by side would all queue on. Nothing here reads the count.
    (void)sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
  }();
  return used;
}

}  // namespace corvane
