// Writing and inspecting zip files in tests, independently of the code under
// test: archives with chosen entry names, and the raw central directory of an
// archive (names, DOS times, Unix modes and methods exactly as stored).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace corvane::testing {

// Writes a zip holding `entries` (name, content) in order. Throws
// std::runtime_error on failure.
void write_zip(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries);

struct CentralEntry {
  std::string name;
  std::uint16_t method = 0;
  std::uint16_t dos_time = 0;
  std::uint16_t dos_date = 0;
  std::uint32_t external_attributes = 0;
  std::uint8_t made_by_system = 0;
};

// The central directory records in order. Throws std::runtime_error when the
// file has none.
std::vector<CentralEntry> read_central_directory(const std::filesystem::path& path);

// The content of entry `name`. Throws std::runtime_error when it is missing.
std::string read_zip_entry(const std::filesystem::path& path, const std::string& name);

}  // namespace corvane::testing
