#include "lib/command.h"

namespace corvane {

std::string json_mismatch_reason(const nlohmann::json::exception& error) {
  // nlohmann prefixes "[json.exception.type_error.302] "; the page only needs
  // the sentence after it.
  std::string_view text = error.what();
  if (auto end = text.find("] "); text.starts_with("[json.exception.") && end != std::string_view::npos) {
    text.remove_prefix(end + 2);
  }
  return std::string(text);
}

}  // namespace corvane
