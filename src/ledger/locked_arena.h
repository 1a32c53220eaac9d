// LockedArena: a heap over memory asked once per chunk to stay in RAM
// (mlock) and out of core dumps, that zeroes every block as it is freed.
//
// It is SQLite's heap (sqlite_heap.h): pages of the ledger, rows and
// statements live in it, and what SQLite frees must not stay readable. Doing
// that per block (mlock on every allocation, munlock and a wipe on every
// free) costs two system calls per allocation; here the system is asked once
// per chunk of several megabytes, and a free is a wipe and a push onto a
// list.
//
// Blocks come in size classes (16-byte steps to 128 bytes, then four steps
// per doubling to 256 KiB) carved from the chunks and reused within their
// class; memory taken from the system is kept for reuse, never returned.
// Larger blocks get a mapping of their own, wiped and unmapped when freed.
// Where the system refuses to lock more (an ordinary user past
// RLIMIT_MEMLOCK), a chunk stays unlocked and everything else still holds:
// blocks are still wiped, chunks still left out of core dumps.
//
// Thread rules: every member may be called from any thread.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace corvane {

class LockedArena {
 public:
  static constexpr std::size_t kAlignment = 16;
  static constexpr std::size_t kDefaultChunkBytes = std::size_t{4} << 20;

  explicit LockedArena(std::size_t chunk_bytes = kDefaultChunkBytes);
  LockedArena(const LockedArena&) = delete;
  LockedArena& operator=(const LockedArena&) = delete;
  // Unmaps everything. REQUIRES: no block is in use.
  ~LockedArena();

  // A block of at least `bytes` bytes, aligned to kAlignment; nullptr when
  // the system has no memory to give.
  [[nodiscard]] void* allocate(std::size_t bytes);
  // Zeroes the whole block and frees it. Ignores nullptr.
  void release(void* block);
  // As realloc: the same block when it is large enough, else a new one with
  // the contents copied and the old one released; nullptr (with `block`
  // kept) when the system has no memory to give.
  [[nodiscard]] void* resize(void* block, std::size_t bytes);

  // What a block made by allocate() can hold.
  [[nodiscard]] static std::size_t usable_size(const void* block);
  // The usable size of the block that allocate(bytes) makes.
  [[nodiscard]] static std::size_t rounded_size(std::size_t bytes);

  // Bytes mapped from the system, and how many of them are locked in RAM.
  [[nodiscard]] std::size_t mapped_bytes();
  [[nodiscard]] std::size_t locked_bytes();

  // Calls `visit` with each range of mapped memory, free blocks included,
  // while no block is made or freed. For looking at what is left in it.
  void visit_memory(const std::function<void(std::span<const std::byte>)>& visit);

 private:
  struct FreeBlock {
    FreeBlock* next;
  };

  [[nodiscard]] void* allocate_from_chunks(std::size_t size_class);
  // A fresh mapping, and whether the system agreed to lock it; not counted.
  [[nodiscard]] static std::byte* map(std::size_t bytes, bool& locked);
  static void unmap(std::byte* start, std::size_t bytes);

  const std::size_t chunk_bytes_;
  std::mutex mutex_;
  std::vector<FreeBlock*> free_;                     // guarded by mutex_; by size class
  std::vector<std::span<std::byte>> chunks_;         // guarded by mutex_
  std::set<std::pair<std::byte*, std::size_t>> large_;  // guarded by mutex_
  std::byte* next_ = nullptr;                        // guarded by mutex_; the unused rest of the last chunk
  std::byte* end_ = nullptr;                         // guarded by mutex_
  std::size_t mapped_ = 0;                           // guarded by mutex_
  std::size_t locked_ = 0;                           // guarded by mutex_
};

}  // namespace corvane
