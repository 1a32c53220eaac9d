/*
 * Measures JSON nesting with an explicit stack of node-and-level pairs instead of recursion.
 */
#include "util/json_depth.h"

#include <utility>
#include <vector>

namespace corvane {

bool json_depth_within_limit(const nlohmann::json& value) {
  std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&value, 1}};
  while (!pending.empty()) {
    auto [current, depth] = pending.back();
    pending.pop_back();
    // Scalars are skipped, so a number at level 257 passes; only arrays and objects count.
    if (!current->is_structured()) continue;
    if (depth > kMaxJsonDepth) return false;
    for (const nlohmann::json& child : *current) pending.emplace_back(&child, depth + 1);
  }
  return true;
}

}  // namespace corvane
