/*
 * A size-class allocator over mmap'd memory. Requests above 256 KiB get a mapping of their own;
 * smaller ones take their class's free list first, then a bump pointer through the current chunk.
 * Every block carries a 16-byte header just before it, which release, resize and usable_size read
 * back to learn its size and kind, so each pointer passed in must come from this arena. One mutex
 * guards the lists, the bump pointer and the counters, while mmap and mlock run outside it.
 */
#include "ledger/locked_arena.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace corvane {

namespace {

// Every block is preceded by its header: the usable size, and the size class
// or kLargeBlock. 16 bytes, so the block after it keeps the alignment.
struct Header {
  // For a class block this is class_bytes of its class; for an own mapping it is the mapping minus
  // the header.
  std::size_t usable;
  std::size_t size_class;
};
// Every class size is a multiple of 16, so bumping by header plus block keeps each block
// 16-aligned in a page-aligned chunk.
static_assert(sizeof(Header) == LockedArena::kAlignment);

// The size class of a block with a mapping of its own, locked or not.
constexpr std::size_t kLargeLocked = ~std::size_t{0};
// Two markers let release know whether to take the mapping off locked_.
constexpr std::size_t kLargeUnlocked = ~std::size_t{0} - 1;
constexpr std::size_t kSmallestSteps = 8;  // 16, 32, ... 128
constexpr std::size_t kLargestClassBytes = std::size_t{256} << 10;
// 8 + 4 × (19 − 1 − 7) = 52 classes, numbered 0 to 51.
constexpr std::size_t kClassCount = kSmallestSteps + 4 * (std::bit_width(kLargestClassBytes) - 1 - 7);

std::size_t class_of(std::size_t bytes) {
  // Example: 100 bytes gives (115 / 16) − 1 = class 6, of 112 bytes; 0 bytes takes class 0.
  if (bytes <= 16 * kSmallestSteps) return bytes == 0 ? 0 : (bytes + 15) / 16 - 1;
  // Four classes between 2^k (exclusive) and 2^(k+1) (inclusive).
  const std::size_t k = static_cast<std::size_t>(std::bit_width(bytes - 1)) - 1;
  // k satisfies 2^k < bytes ≤ 2^(k+1), and each step is a quarter of 2^k.
  const std::size_t step = std::size_t{1} << (k - 2);
  // Example: 200 bytes gives k = 7, step 32 and quarter ceil(72 / 32) = 3, so class 8 + 0 + 2 =
  // 10.
  const std::size_t quarter = (bytes - (std::size_t{1} << k) + step - 1) / step;
  return kSmallestSteps + (k - 7) * 4 + (quarter - 1);
}

std::size_t class_bytes(std::size_t size_class) {
  if (size_class < kSmallestSteps) return (size_class + 1) * 16;
  const std::size_t k = 7 + (size_class - kSmallestSteps) / 4;
  const std::size_t quarter = (size_class - kSmallestSteps) % 4 + 1;
  // The inverse of class_of: class 10 is 128 + 3 × 32 = 224 bytes, and class 51 is 2^17 + 4 × 2^15
  // = 256 KiB.
  return (std::size_t{1} << k) + quarter * (std::size_t{1} << (k - 2));
}

std::size_t page_bytes() {
  static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return page;
}

std::size_t large_mapping_bytes(std::size_t bytes) {
  const std::size_t page = page_bytes();
  // Example with 4096-byte pages: 300000 + 16 rounds up to 74 pages (303104 bytes), leaving 303088
  // usable.
  return (bytes + sizeof(Header) + page - 1) / page * page;
}

Header* header_of(const void* block) {
  return reinterpret_cast<Header*>(static_cast<std::byte*>(const_cast<void*>(block)) - sizeof(Header));
}

void* block_after(std::byte* header_at, std::size_t usable, std::size_t size_class) {
  auto* header = reinterpret_cast<Header*>(header_at);
  header->usable = usable;
  header->size_class = size_class;
  return header_at + sizeof(Header);
}

}  // namespace

LockedArena::LockedArena(std::size_t chunk_bytes)
    : chunk_bytes_(std::max(chunk_bytes, kLargestClassBytes + sizeof(Header))), free_(kClassCount, nullptr) {}

LockedArena::~LockedArena() {
  for (std::span<std::byte> chunk : chunks_) unmap(chunk.data(), chunk.size());
  for (const auto& [start, bytes] : large_) unmap(start, bytes);
}

std::byte* LockedArena::map(std::size_t bytes, bool& locked) {
  void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (start == MAP_FAILED) return nullptr;
  // Both are requests: a refused lock (past RLIMIT_MEMLOCK) leaves the
  // memory usable and wiped on free, only swappable.
  (void)madvise(start, bytes, MADV_DONTDUMP);
  locked = mlock(start, bytes) == 0;
  return static_cast<std::byte*>(start);
}

void LockedArena::unmap(std::byte* start, std::size_t bytes) { (void)munmap(start, bytes); }

void* LockedArena::allocate(std::size_t bytes) {
  if (bytes > kLargestClassBytes) {
    const std::size_t mapping = large_mapping_bytes(bytes);
    bool locked = false;
    std::byte* start = map(mapping, locked);
    if (start == nullptr) return nullptr;
    // Locked only after mmap, so the system calls do not hold up other threads.
    std::lock_guard lock(mutex_);
    large_.emplace(start, mapping);
    mapped_ += mapping;
    if (locked) locked_ += mapping;
    return block_after(start, mapping - sizeof(Header), locked ? kLargeLocked : kLargeUnlocked);
  }
  const std::size_t size_class = class_of(bytes);
  {
    std::lock_guard lock(mutex_);
    if (FreeBlock* reused = free_[size_class]) {
      free_[size_class] = reused->next;
      // release zeroed the whole block and then stored only the link, so clearing it hands back an
      // all-zero block.
      reused->next = nullptr;
      return reused;
    }
  }
  // The mutex is dropped in between; a block freed meanwhile simply stays on its list.
  return allocate_from_chunks(size_class);
}

void* LockedArena::allocate_from_chunks(std::size_t size_class) {
  const std::size_t needed = sizeof(Header) + class_bytes(size_class);
  std::unique_lock lock(mutex_);
  // On the first call next_ and end_ are both null, so the difference is 0 and a chunk is mapped.
  if (static_cast<std::size_t>(end_ - next_) < needed) {
    // Two threads can each map a chunk here; both are counted, and the later one to relock
    // replaces next_ and end_.
    lock.unlock();
    bool locked = false;
    std::byte* chunk = map(chunk_bytes_, locked);
    if (chunk == nullptr) return nullptr;
    lock.lock();
    mapped_ += chunk_bytes_;
    if (locked) locked_ += chunk_bytes_;
    // What was left of the last chunk is too small for this block; it stays
    // unused (at most one block's worth per chunk).
    chunks_.emplace_back(chunk, chunk_bytes_);
    next_ = chunk;
    end_ = chunk + chunk_bytes_;
  }
  std::byte* at = next_;
  // Example: class 10 takes 16 + 224 = 240 bytes.
  next_ += needed;
  return block_after(at, class_bytes(size_class), size_class);
}

void LockedArena::release(void* block) {
  if (block == nullptr) return;
  Header* header = header_of(block);
  // Wipes the full usable size, not just what the caller asked for.
  explicit_bzero(block, header->usable);
  if (header->size_class == kLargeLocked || header->size_class == kLargeUnlocked) {
    auto* start = reinterpret_cast<std::byte*>(header);
    // usable + 16 rebuilds exactly the length that was mapped.
    const std::size_t mapping = header->usable + sizeof(Header);
    {
      std::lock_guard lock(mutex_);
      large_.erase({start, mapping});
      mapped_ -= mapping;
      if (header->size_class == kLargeLocked) locked_ -= mapping;
    }
    unmap(start, mapping);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  std::lock_guard lock(mutex_);
  // The link goes into the first word of the wiped block.
  freed->next = free_[header->size_class];
  free_[header->size_class] = freed;
}

void* LockedArena::resize(void* block, std::size_t bytes) {
  if (block == nullptr) return allocate(bytes);
  const std::size_t usable = usable_size(block);
  // Rounding leaves headroom: a 100-byte request holds 112 bytes, so a resize to 110 keeps the
  // block.
  if (bytes <= usable) return block;
  void* grown = allocate(bytes);
  if (grown == nullptr) return nullptr;
  std::memcpy(grown, block, usable);
  // The old block is wiped as it is released.
  release(block);
  return grown;
}

std::size_t LockedArena::usable_size(const void* block) { return block == nullptr ? 0 : header_of(block)->usable; }

std::size_t LockedArena::rounded_size(std::size_t bytes) {
  if (bytes > kLargestClassBytes) return large_mapping_bytes(bytes) - sizeof(Header);
  return class_bytes(class_of(bytes));
}

std::size_t LockedArena::mapped_bytes() {
  std::lock_guard lock(mutex_);
  return mapped_;
}

std::size_t LockedArena::locked_bytes() {
  std::lock_guard lock(mutex_);
  return locked_;
}

void LockedArena::visit_memory(const std::function<void(std::span<const std::byte>)>& visit) {
  std::lock_guard lock(mutex_);
  // Whole chunks are visited, headers and unused tails included, and allocation on every thread
  // waits until the visit ends.
  for (std::span<std::byte> chunk : chunks_) visit(chunk);
  for (const auto& [start, bytes] : large_) visit(std::span<const std::byte>(start, bytes));
}

}  // namespace corvane
