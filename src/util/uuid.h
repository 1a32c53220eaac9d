#pragma once

#include <string>

namespace corvane {

// A random (version 4) UUID in lower-case hyphenated text.
std::string new_uuid_text();

}  // namespace corvane
