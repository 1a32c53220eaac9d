/*
 * Finds the bridge script among the embedded shell scripts.
 */
#include "shell/shell_scripts.h"

#include <stdexcept>

namespace corvane {

std::string_view shell_bridge_script() {
  for (const EmbeddedFile& file : shell_scripts()) {
    if (file.path == "/bridge.js") return file.text();
  }
  // Reached only when no embedded entry has exactly the path "/bridge.js".
  throw std::logic_error("bridge.js is not embedded");
}

}  // namespace corvane
