// Writing JSON text straight from values, for answers too large to build as
// a tree first. Each function appends exactly the text nlohmann::json's
// compact dump() writes for the same value, so text written here and text
// dumped from a tree read alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// `bytes` as a JSON string: UTF-8 left unescaped, invalid UTF-8 replaced by
// U+FFFD (as lossy_utf8 does), quotes, backslashes and control characters
// escaped.
void append_json_string(std::string& out, std::string_view bytes);

void append_json_number(std::string& out, std::int64_t number);

// The shortest text that reads back as `number`, or null when it is infinite
// or not a number (JSON has neither).
void append_json_number(std::string& out, double number);

}  // namespace corvane
