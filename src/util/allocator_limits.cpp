#include "util/allocator_limits.h"

#include <malloc.h>

namespace corvane {

void limit_allocator_growth() {
  (void)mallopt(M_ARENA_MAX, kAllocatorArenas);
  // Setting it fixes it: glibc no longer raises it after a large free.
  (void)mallopt(M_MMAP_THRESHOLD, kAllocatorMmapThreshold);
}

}  // namespace corvane
