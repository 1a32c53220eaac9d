// SQLite's heap: every block SQLite (and SQLCipher) allocates comes from one
// LockedArena, so the ledger's pages, rows and statements stay in locked
// memory while they are used and are zeroed as they are freed, the moment a
// lock closes the connections at the latest.
//
// SQLCipher's own switch for this (cipher_memory_security) locks and unlocks
// each block with a system call of its own, tens of thousands per unlock;
// it is used only where this heap could not be put in place.
#pragma once

#include "ledger/locked_arena.h"

namespace corvane {

// Makes the arena SQLite's heap, the first time it is called; answers
// whether it is. False when SQLite had started before (its heap is chosen
// once, before its first use). Also raises the soft limit on locked memory to
// the hard one, so that an ordinary user locks as much as allowed. Any thread;
// REQUIRES: nothing uses SQLite while the first call runs.
bool use_sqlite_heap();

// The arena behind SQLite's heap (whether or not SQLite uses it).
LockedArena& sqlite_heap();

}  // namespace corvane
