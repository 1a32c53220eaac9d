// Reading the file a user picked to store, exactly as the system describes
// it: a regular file of the size stat reports, read whole or not at all.
// Anything else (a FIFO, a device, a folder, a /proc file, a file being
// written) could hang the read, fill memory or be sealed short, and is
// refused.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

#include "crypto/secret_bytes.h"

namespace corvane {

inline constexpr std::uint64_t kMaxDocumentSize = 104'857'600;
inline constexpr const char* kDocumentTooLargeText = "Files over 100 MB aren't supported";
inline constexpr const char* kNotARegularFileText = "Only ordinary files can be stored, not folders, devices or pipes";
inline constexpr const char* kSizeNotAsReportedText =
    "That file's size isn't what the system reports, so it can't be stored";
inline constexpr const char* kChangedWhileReadText = "The file changed while it was being read, so it wasn't stored";

// The file's bytes. Errors, in the order checked: the system's text when its
// metadata cannot be read; kNotARegularFileText; kDocumentTooLargeText above
// kMaxDocumentSize (before anything is read); the system's text of a failed
// open or read; kChangedWhileReadText when the size changed while it was
// read (or the file was replaced); kSizeNotAsReportedText when it holds more
// or fewer bytes than its size says. Never blocks: a FIFO swapped in after
// the check is opened without waiting for a writer and then refused.
[[nodiscard]] std::expected<SecretBytes, std::string> read_document_source(const std::filesystem::path& path);

}  // namespace corvane
