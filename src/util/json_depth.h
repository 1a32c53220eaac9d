// How deep JSON from outside may nest. Every real argument nests a few
// levels; the bound only keeps recursion (copying, writing, comparing a
// value) from running off the stack on hostile input.
#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

namespace corvane {

inline constexpr std::size_t kMaxJsonDepth = 256;
inline constexpr const char* kJsonTooDeepReason = "nested deeper than 256 levels";

// Whether no array or object in `value` lies more than kMaxJsonDepth levels
// down (the value itself, when it is one, is level 1). Walks the value
// without recursion, so any depth can be checked.
bool json_depth_within_limit(const nlohmann::json& value);

}  // namespace corvane
