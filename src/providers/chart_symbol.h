// Trading codes as the chart service knows them.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The exchange lists shares under a restriction ("-RR.NS") or in an
// interim listing ("-IV.NS") that the chart service prices under the plain
// code: "ABC-RR.NS" and "ABC-IV.NS" become "ABC.NS" (exact case). Every other
// code, including a bare "-RR.NS", is answered unchanged.
std::string normalize_symbol(std::string_view code);

}  // namespace corvane
