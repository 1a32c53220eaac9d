// Which texts the app hands to the default browser.
#pragma once

#include <string_view>

namespace corvane {

// Whether `text` is an http or https URL (the scheme compared without case).
[[nodiscard]] bool is_web_url(std::string_view text);

}  // namespace corvane
