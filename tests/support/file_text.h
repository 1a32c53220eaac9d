// Whole files as byte strings, for tests that set up or compare files.
#pragma once

#include <filesystem>
#include <string>

namespace corvane::testing {

// The file's bytes; empty when it cannot be read.
std::string read_file_text(const std::filesystem::path& path);

// Creates or replaces the file with exactly `bytes`.
void write_file_text(const std::filesystem::path& path, const std::string& bytes);

}  // namespace corvane::testing
