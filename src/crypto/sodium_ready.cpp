/*
 * Runs sodium_init once through a function-local static, and throws on every call whenever that
 * one run reported failure.
 */
#include "crypto/sodium_ready.h"

#include <sodium.h>

#include <stdexcept>

namespace corvane {

void ensure_sodium() {
  static const int status = sodium_init();
  if (status < 0) throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace corvane
