/*
 * Blocks the calling thread for real, for ThreadSleeper.
 */
#include "runtime/platform.h"

#include <thread>

namespace corvane {

void ThreadSleeper::sleep_for(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace corvane
