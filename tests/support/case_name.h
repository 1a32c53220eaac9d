#pragma once
// A parameterised case's name made from a text of the case (a file name, an
// argument line, a JSON text): what GoogleTest and `ctest -R` accept, the
// same from build to build, so a case can be run by its name.

#include <cctype>
#include <string>
#include <string_view>

namespace corvane::testing {

// Letters and digits kept, every run of anything else one underscore.
inline std::string case_name(std::string_view text) {
  std::string name;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "empty" : name;
}

}  // namespace corvane::testing
