// UTF-16 text (as xls and xlsb store it) to UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace corvane::sheets {

// Appends `code_point` as UTF-8; anything that is not a Unicode scalar value
// (a surrogate, or above U+10FFFF) becomes U+FFFD.
void append_utf8(std::string& out, char32_t code_point);

// `units` as UTF-8; an unpaired surrogate becomes U+FFFD.
[[nodiscard]] std::string utf16_to_utf8(std::u16string_view units);

}  // namespace corvane::sheets
