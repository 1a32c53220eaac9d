// An HTTP status as people read it in an error text.
#pragma once

#include <string>

namespace corvane {

// The code and its standard reason phrase ("503 Service Unavailable"); the
// code alone for one without a standard phrase ("599").
std::string http_status_text(long status);

}  // namespace corvane
