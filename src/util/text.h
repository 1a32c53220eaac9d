// Text helpers for bytes that come from outside (file names, services,
// spreadsheets) on their way into JSON, which must be valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// `bytes` as UTF-8, with every invalid sequence replaced by U+FFFD (one per
// maximal invalid subpart, as WHATWG decoders do).
std::string lossy_utf8(std::string_view bytes);

}  // namespace corvane
