/*
 * Checks for an http or https prefix, without regard to case, before text goes to the browser.
 */
#include "shell/web_url.h"

#include <algorithm>
#include <cctype>

namespace corvane {

bool is_web_url(std::string_view text) {
  auto starts_with_nocase = [text](std::string_view prefix) {
    return text.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char expected, char given) { return std::tolower(static_cast<unsigned char>(given)) == expected; });
  };
  return starts_with_nocase("http://") || starts_with_nocase("https://");
}

}  // namespace corvane
