// The open dialog for a file input of the page. WebKit hands the shell only
// the MIME types of the input's `accept`, never its extensions, and its own
// dialog filters by those types alone; the shell's dialog filters by file
// name instead, so a file shows whatever the desktop guesses its type to be.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/dialog_request.h"

namespace corvane {

// The filters for an input that accepts `mime_types`: first one that takes
// every accepted kind of statement, "Statements (PDF, CSV, Excel,
// OpenDocument)" (the kinds accepted, in that order), then one per kind
// ("PDF", "CSV", ...) when there are several. nullopt when the list is empty
// or names a type that is not a statement format the app reads: WebKit's own
// dialog serves such an input.
[[nodiscard]] std::optional<std::vector<DialogFilter>> accepted_file_filters(const std::vector<std::string>& mime_types);

}  // namespace corvane
