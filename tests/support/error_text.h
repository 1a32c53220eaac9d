// The error of an expected result, for comparing with the sentence a test
// wants; a success reads "(no error)" so the comparison fails visibly.
#pragma once

#include <expected>
#include <string>

namespace corvane::testing {

template <typename T>
std::string error_text(const std::expected<T, std::string>& result) {
  return result ? std::string("(no error)") : result.error();
}

}  // namespace corvane::testing
