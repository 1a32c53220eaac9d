// GioOpener: the system opener. A URL (http or https) opens in the default
// browser, anything else is taken as a local file path and opens with its
// default application. Nothing is ever run through a shell.
#pragma once

#include "runtime/platform.h"

namespace corvane {

class GioOpener final : public Opener {
 public:
  // Safe from any thread: it touches GIO only, never GTK.
  [[nodiscard]] std::expected<void, std::string> open(const std::string& path_or_url) override;
};

}  // namespace corvane
