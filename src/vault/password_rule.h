// The rule for a new vault password: at least 8 characters, counted as
// Unicode code points of the text exactly as typed (white space counts, and
// 8 letters outside ASCII pass however many bytes they take).
#pragma once

#include <string_view>

namespace corvane {

inline constexpr const char* kPasswordTooShortText = "Use at least 8 characters";

// REQUIRES: `password` is UTF-8 (it comes from the page's JSON).
[[nodiscard]] bool meets_password_rule(std::string_view password);

}  // namespace corvane
