/*
 * Collects the names of every environment variable that starts with the prefix, then unsets them.
 * This includes a variable named exactly "WEBKIT_INSPECTOR".
 */
#include "shell/inspector_environment.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace corvane {

void clear_inspector_environment() {
  constexpr std::string_view kPrefix = "WEBKIT_INSPECTOR";
  // Names first: unsetenv changes the list being read.
  std::vector<std::string> names;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view variable = *entry;
    // The name is the text before '='. An entry with no '=' makes find return npos, so the whole
    // entry is taken.
    if (variable.starts_with(kPrefix)) names.emplace_back(variable.substr(0, variable.find('=')));
  }
  for (const std::string& name : names) ::unsetenv(name.c_str());
}

}  // namespace corvane
