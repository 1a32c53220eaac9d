// Reading and writing whole files that hold secrets or plaintext: created
// with mode 0600 (folders 0700), errors answered as the system's own text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "crypto/secret_bytes.h"

namespace corvane {

// Creates or truncates `path` (mode 0600 when created) and writes `bytes`.
[[nodiscard]] std::expected<void, std::string> write_private_file(const std::filesystem::path& path,
                                                                  std::span<const std::uint8_t> bytes);

// Copies the content of `from` (links followed) to `to`, created or
// truncated and made 0600 before a byte is written, whatever mode either
// file had. Errors: the system's text.
[[nodiscard]] std::expected<void, std::string> copy_private_file(const std::filesystem::path& from,
                                                                 const std::filesystem::path& to);

// Flushes the file's data to disk (fsync), so that a rename that follows can
// never leave an empty or partial file behind after a power cut.
[[nodiscard]] std::expected<void, std::string> flush_to_disk(const std::filesystem::path& path);

// Creates `path` and its missing parents with mode 0700.
[[nodiscard]] std::expected<void, std::string> create_private_dirs(const std::filesystem::path& path);

// The whole file.
[[nodiscard]] std::expected<std::vector<std::uint8_t>, std::string> read_whole_file(const std::filesystem::path& path);

// The whole file into a buffer that is wiped when released.
[[nodiscard]] std::expected<SecretBytes, std::string> read_secret_file(const std::filesystem::path& path);

// Reads `size` bytes from `fd` into `out`, stopping early only at end of
// file; answers the count read. Error: the system's text.
[[nodiscard]] std::expected<std::size_t, std::string> read_into(int fd, std::uint8_t* out, std::size_t size);

// The text of errno `code`, as the system words it.
std::string system_error_text(int code);

}  // namespace corvane
