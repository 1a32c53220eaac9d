// Every argument of every command that takes one, with arguments that read
// as valid around it: for tests that put a hostile value in each position.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace corvane::testing {

struct ArgumentPosition {
  std::string command;
  std::string key;
  nlohmann::json args;  // every argument of `command`, each valid
};

std::vector<ArgumentPosition> argument_positions();

// "[[[…]]]" nested `depth` levels, as text and as a value (built without
// recursion, so any depth can be made).
std::string nested_array_text(std::size_t depth);
nlohmann::json nested_array(std::size_t depth);

}  // namespace corvane::testing
