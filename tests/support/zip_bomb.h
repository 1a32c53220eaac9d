// Zip bombs for tests, written byte by byte without the code under test or
// libzip: an archive that is small on disk and holds an entry of zeros many
// times its size, built in a moment however large the entry.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvane::testing {

inline constexpr std::uint64_t kZipBombBlock = std::uint64_t{1} << 20;

struct ZipBomb {
  std::string name;
  std::uint64_t unpacked_size = 0;  // zero bytes; a multiple of kZipBombBlock
  // The size the archive states for the entry, when it lies about it.
  std::optional<std::uint64_t> stated_size;
};

// Writes a zip of `entries` (name, content; stored as they are), then the
// `bombs`, each deflated to about a thousandth of its size. Throws
// std::runtime_error on failure.
void write_zip_bomb(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries,
                    const std::vector<ZipBomb>& bombs);

}  // namespace corvane::testing
