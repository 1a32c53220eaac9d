// The locked heap: blocks of every size class and past them, wiped when
// freed and reused without new memory; locked as root, and still wiped where
// an ordinary user's limit refuses the lock; SQLite's heap after a lock holds
// nothing of the ledger.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ledger/locked_arena.h"
#include "ledger/sqlite_heap.h"
#include "support/dispatch.h"
#include "support/ledger_fixture.h"

namespace corvane {
namespace {

using testing::call_command;
using testing::LedgerFixture;

// Searches each region visit_memory hands over on its own, so a text split across two regions
// would not be found; once found is true it stays true while the remaining regions are still
// visited.
bool arena_holds(LockedArena& arena, std::string_view text) {
  bool found = false;
  arena.visit_memory([&](std::span<const std::byte> memory) {
    const auto* start = reinterpret_cast<const char*>(memory.data());
    found = found || std::string_view(start, memory.size()).find(text) != std::string_view::npos;
  });
  return found;
}

// A text no other memory of the test holds by chance.
std::string marker(std::size_t bytes, char seed) {
  // The seed fill only sizes the string, since the loop overwrites every byte; for seed 'q' (113),
  // index 0 gets 'A' + 113 % 26 = 'J' and index 1 gets 'A' + 120 % 26 = 'Q'.
  std::string text(bytes, seed);
  for (std::size_t i = 0; i < bytes; ++i) text[i] = static_cast<char>('A' + (i * 7 + seed) % 26);
  return text;
}

class ArenaBlock : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ArenaBlock, HoldsItsBytesIsWipedWhenFreedAndIsReused) {
  const std::size_t bytes = GetParam();
  LockedArena arena(std::size_t{1} << 20);
  // For a zero-byte request the marker still gets one letter, but nothing is copied and the probe
  // is empty, so only the alignment, size and reuse checks apply.
  const std::string text = marker(std::max<std::size_t>(bytes, 1), 'q');
  void* block = arena.allocate(bytes);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % LockedArena::kAlignment, 0u);
  EXPECT_GE(LockedArena::usable_size(block), bytes);
  EXPECT_EQ(LockedArena::usable_size(block), LockedArena::rounded_size(bytes));
  std::memcpy(block, text.data(), std::min(bytes, text.size()));
  // At most the first 64 bytes are probed, so a 5 MiB block is recognised by its prefix alone.
  const std::string_view probe(text.data(), std::min<std::size_t>(bytes, 64));
  if (!probe.empty()) {
    // Seeing the bytes while the block is live shows the scan reaches it, which is what gives the
    // check after release its meaning.
    ASSERT_TRUE(arena_holds(arena, probe));
  }

  arena.release(block);
  if (!probe.empty()) {
    EXPECT_FALSE(arena_holds(arena, probe)) << "the freed block still holds its bytes";
  }

  // 256 << 10 is 262144, so the 262144 case counts as inside a class while 262145 and 5 << 20 do
  // not.
  const bool in_a_class = bytes <= (std::size_t{256} << 10);
  const std::size_t mapped = arena.mapped_bytes();
  // Each round frees its block before the next allocate, so for a class size 1000 rounds would
  // grow mapped_bytes if freed blocks were not handed out again.
  for (int i = 0; i < (in_a_class ? 1000 : 10); ++i) arena.release(arena.allocate(bytes));
  if (in_a_class) {
    EXPECT_EQ(arena.mapped_bytes(), mapped) << "a freed block is reused, not remade";
  } else {
    EXPECT_EQ(arena.mapped_bytes(), 0u) << "a large block's mapping goes with it";
  }
}

// The sizes sit one byte either side of 16, 128, 256 and 262144, alongside 0, 4096, 4400, 65536
// and a 5 MiB block.
INSTANTIATE_TEST_SUITE_P(Sizes, ArenaBlock,
                         ::testing::Values(0, 1, 16, 17, 128, 129, 256, 257, 4096, 4400, 65536, 262144, 262145,
                                           5u << 20),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return "Bytes" + std::to_string(info.param);
                         });

TEST(LockedArena, ResizeKeepsTheBytesAndWipesTheOldBlock) {
  LockedArena arena(std::size_t{1} << 20);
  const std::string text = marker(100, 'r');
  void* block = arena.allocate(text.size());
  std::memcpy(block, text.data(), text.size());
  // Shrinking the 100-byte block to 90 must return the same pointer, while growing it to 5000 must
  // move it.
  EXPECT_EQ(arena.resize(block, 90), block) << "a block large enough is kept";
  void* grown = arena.resize(block, 5000);
  ASSERT_NE(grown, nullptr);
  ASSERT_NE(grown, block);
  EXPECT_EQ(std::string_view(static_cast<const char*>(grown), text.size()), text);
  // Reading the freed block is reading the arena's own mapping.
  EXPECT_EQ(std::string_view(static_cast<const char*>(block) + 8, 92).find_first_not_of('\0'), std::string_view::npos)
      << "the old block is zero past its free-list link";
  arena.release(grown);
  // Once the grown block is freed too, neither copy of the text remains anywhere the arena visits.
  EXPECT_FALSE(arena_holds(arena, text));
}

// Six threads each run 2000 rounds with sizes of 1 + (round * 37 + seed) % 6000, e.g. 98 bytes for
// seed 'a' in round 0; each keeps its newest 20 blocks and checks that the oldest is still
// entirely its own seed byte before freeing it, so a block overlapping another thread's would show
// a foreign byte.
TEST(LockedArena, ThreadsShareItWithoutTouchingEachOthersBlocks) {
  LockedArena arena(std::size_t{1} << 20);
  auto work = [&arena](char seed) {
    std::vector<std::pair<void*, std::size_t>> held;
    for (int round = 0; round < 2000; ++round) {
      const std::size_t bytes = 1 + (round * 37 + seed) % 6000;
      void* block = arena.allocate(bytes);
      // Failures return false instead of asserting, because ASSERT macros can only be used in
      // functions returning void.
      if (block == nullptr) return false;
      std::memset(block, seed, bytes);
      held.emplace_back(block, bytes);
      if (held.size() > 20) {
        auto [old, old_bytes] = held.front();
        held.erase(held.begin());
        const auto* start = static_cast<const char*>(old);
        if (std::count(start, start + old_bytes, seed) != static_cast<std::ptrdiff_t>(old_bytes)) return false;
        arena.release(old);
      }
    }
    for (auto [block, bytes] : held) arena.release(block);
    return true;
  };
  std::vector<std::thread> threads;
  // char rather than bool, so each thread writes its own byte instead of a bit packed into shared
  // storage.
  std::vector<char> ok(6, 0);
  for (int i = 0; i < 6; ++i) threads.emplace_back([&, i] { ok[i] = work(static_cast<char>('a' + i)); });
  for (std::thread& thread : threads) thread.join();
  for (char passed : ok) EXPECT_TRUE(passed);
}

// In a child, since it changes who the process is: an ordinary user whose
// limit on locked memory is far below what the arena maps.
[[noreturn]] void use_arena_past_the_lock_limit() {
  // As root the group is changed before the user, because once the process is no longer root
  // setgid would be refused.
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
      std::fputs("could not become an ordinary user\n", stderr);
      std::_Exit(2);
    }
  }
  // Soft and hard limits are both 64 KiB, so the process cannot raise its soft limit back up.
  const rlimit small{64 << 10, 64 << 10};
  // Each failure exits with its own code, which the death test reports whenever the code is not 0.
  if (setrlimit(RLIMIT_MEMLOCK, &small) != 0) std::_Exit(3);
  LockedArena arena(std::size_t{1} << 20);
  const std::string text = marker(3000, 'u');
  std::vector<void*> blocks;
  for (int i = 0; i < 1500; ++i) {  // 1500 blocks of 3 KiB and more: several chunks
    void* block = arena.allocate(text.size());
    if (block == nullptr) std::_Exit(4);
    std::memcpy(block, text.data(), text.size());
    blocks.push_back(block);
  }
  if (arena.locked_bytes() >= arena.mapped_bytes()) std::_Exit(5);  // the limit was not in force
  for (void* block : blocks) arena.release(block);
  // Memory the limit kept from being locked must still be wiped on release, just as locked memory
  // is.
  if (arena_holds(arena, text)) std::_Exit(6);
  std::_Exit(0);
}

TEST(LockedArena, AnOrdinaryUserPastTheLimitStillGetsMemoryAndItIsStillWiped) {
  // The threadsafe style runs the child by re-executing the test binary rather than forking a
  // process that may already have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(use_arena_past_the_lock_limit(), ::testing::ExitedWithCode(0), "");
}

TEST(LockedArena, RootLocksEveryChunk) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root: an ordinary user is tested above";
  LockedArena arena(std::size_t{1} << 20);
  std::vector<void*> blocks;
  for (int i = 0; i < 1500; ++i) blocks.push_back(arena.allocate(3000));
  blocks.push_back(arena.allocate(std::size_t{3} << 20));
  EXPECT_GT(arena.mapped_bytes(), std::size_t{8} << 20);
  // Equal counts mean every chunk, including the 3 MiB block's mapping, was locked.
  EXPECT_EQ(arena.locked_bytes(), arena.mapped_bytes());
  for (void* block : blocks) arena.release(block);
}

TEST(SqliteHeap, HoldsNoLedgerPageOnceTheLedgerLocks) {
  LedgerFixture ledger(LedgerFixture::Kdf::kCheap);
  // The heap has to be chosen before SQLite starts, otherwise the checks below would not be
  // looking at SQLite's memory.
  ASSERT_TRUE(use_sqlite_heap()) << "SQLite started before its heap was chosen";
  const std::string name = "Zephyrine Quokkaworth " + marker(24, 'z');
  // Both values carry marker letters, the pan being ten characters, so no other memory holds them
  // by chance.
  const std::string pan = "QZXPK" + marker(5, 'p').substr(0, 4) + "W";
  ledger.execute("INSERT INTO members(name, pan) VALUES (?, ?)", {name, pan});
  ASSERT_EQ(ledger.query("SELECT name FROM members WHERE pan = ?", {pan})[0]["name"], name);
  // Finding the name while the ledger is open shows the scan reaches SQLite's pages, so its
  // absence after the lock reflects wiping rather than a blind scan.
  ASSERT_TRUE(arena_holds(sqlite_heap(), name)) << "the ledger's page is in SQLite's heap while it is open";

  ASSERT_TRUE(call_command(ledger.app(), "vault_lock").has_value());
  EXPECT_FALSE(arena_holds(sqlite_heap(), name));
  EXPECT_FALSE(arena_holds(sqlite_heap(), pan));
}

}  // namespace
}  // namespace corvane
