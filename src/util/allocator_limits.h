// How glibc's allocator may grow in this process. Call
// limit_allocator_growth() first thing in main, before any thread starts.
//
// Left alone, glibc gives busy threads arenas of their own (up to eight per
// core) and raises its mmap threshold after every large block it frees, so
// the next multi-megabyte answer comes from an arena and is kept there. A
// ledger's answers are built on worker threads and freed on others; each
// portfolio read left tens of MiB resident that never came back.
#pragma once

namespace corvane {

// At most kAllocatorArenas arenas, and blocks from kAllocatorMmapThreshold
// up always mapped on their own, so freeing them returns them at once.
inline constexpr int kAllocatorArenas = 2;
inline constexpr int kAllocatorMmapThreshold = 1024 * 1024;

// Sets both; a setting glibc refuses is left at its default.
void limit_allocator_growth();

}  // namespace corvane
