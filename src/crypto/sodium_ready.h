// libsodium must be initialised once before its first use; every crypto
// entry point here calls ensure_sodium() so no caller has to remember.
#pragma once

namespace corvane {

// Initialises libsodium on first call (thread-safe). Throws std::runtime_error
// when the library cannot start (no usable random source): nothing secret can
// be made then, so the command fails with the join-failure text.
void ensure_sodium();

}  // namespace corvane
