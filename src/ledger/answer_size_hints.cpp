#include "ledger/answer_size_hints.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace corvane {

namespace {

// Smaller answers grow in a few cheap steps; only megabytes are worth a hint.
constexpr std::size_t kLargeAnswer = std::size_t{1} << 20;
// A session runs a handful of large reads; forget them all past this many.
constexpr std::size_t kRemembered = 64;

struct Hints {
  std::mutex lock;
  std::unordered_map<std::string, std::size_t> sizes;
};

Hints& hints() {
  // Never destroyed: a pool thread may still be answering a read while the
  // process ends.
  static Hints* known = new Hints;
  return *known;
}

}  // namespace

std::size_t expected_answer_size(std::string_view sql) {
  Hints& known = hints();
  std::lock_guard guard(known.lock);
  auto found = known.sizes.find(std::string(sql));
  return found == known.sizes.end() ? 0 : found->second + found->second / 16;
}

void remember_answer_size(std::string_view sql, std::size_t size) {
  Hints& known = hints();
  std::lock_guard guard(known.lock);
  if (size < kLargeAnswer) {
    known.sizes.erase(std::string(sql));
    return;
  }
  if (known.sizes.size() >= kRemembered) known.sizes.clear();
  known.sizes[std::string(sql)] = size;
}

}  // namespace corvane
