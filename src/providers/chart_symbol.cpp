/*
 * Maps restricted and interim listing codes to the plain exchange code; the size check leaves a
 * bare suffix unchanged.
 */
#include "providers/chart_symbol.h"

namespace corvane {

std::string normalize_symbol(std::string_view code) {
  for (std::string_view suffix : {std::string_view("-RR.NS"), std::string_view("-IV.NS")}) {
    if (code.size() > suffix.size() && code.ends_with(suffix)) {
      return std::string(code.substr(0, code.size() - suffix.size())) + ".NS";
    }
  }
  return std::string(code);
}

}  // namespace corvane
