// What an archive that never finished leaves beside its destination: our own
// `<name>.part`, written and flushed before the rename to `<name>`, and
// libzip's temporary `<name>.part.XXXXXX` (six letters or digits), which it
// writes before renaming that to `<name>.part`. A killed process leaves
// either one behind.
#pragma once

#include <filesystem>
#include <string_view>

namespace corvane {

// Whether `file_name` is such a leftover of some archive.
[[nodiscard]] bool is_unfinished_archive_name(std::string_view file_name);

// Removes the leftovers of earlier runs writing `dest`, and nothing else:
// regular files only, symbolic links are left alone. Failures are ignored.
void remove_unfinished_archives(const std::filesystem::path& dest);

}  // namespace corvane
