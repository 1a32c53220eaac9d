// The file-name rules of the document store.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The last path component ("/" separates components), or none when the name
// is empty or ends in "/".
std::optional<std::string_view> last_path_component(std::string_view name);

// The part of the last component after its last ".", in ASCII lower case.
// None for a name whose only dot is its first character, a name ending in a
// dot, "..", or an extension that is not valid UTF-8.
std::optional<std::string> file_extension(std::string_view name);

// The MIME type for a file name's extension; "application/octet-stream"
// when it has none or an unknown one.
std::string lookup_mime_type(std::string_view name);

// A blob id: not empty, and only hex digits (either case) and "-". The check
// keeps every blob path inside the docs folder.
bool is_valid_blob_id(std::string_view blob_id);

}  // namespace corvane
