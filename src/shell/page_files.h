// The page's files as embedded in the executable, and how a request path
// maps onto them.
#pragma once

#include <span>
#include <string_view>

#include "shell/embedded_file.h"

namespace corvane {

// Every built page file (generated from dist/ by cmake/embed_page.cmake).
std::span<const EmbeddedFile> page_files();

// The file served for `path` (a URL path such as "/assets/index.js", without
// query): the file of that path, or index.html for every path that is not a
// file, since the page routes by browser history.
[[nodiscard]] const EmbeddedFile& served_page_file(std::string_view path);

// The Content-Type for a file path, from its extension.
[[nodiscard]] std::string_view mime_type_for(std::string_view path);

}  // namespace corvane
