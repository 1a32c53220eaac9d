/*
 * A noinline frame zeroes 64 KiB of stack via explicit_bzero.
 */
#include "stack_scrub.h"

#include <string.h>

namespace corvane {

[[gnu::noinline]] void scrub_stack_below() {
  char area[64 * 1024];
  explicit_bzero(area, sizeof area);
}

}  // namespace corvane
