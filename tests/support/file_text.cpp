/*
 * Whole-file helpers in binary mode, so no line-ending translation changes any byte.
 */
#include "support/file_text.h"

#include <fstream>
#include <iterator>

namespace corvane::testing {

std::string read_file_text(const std::filesystem::path& path) {
  // A file that cannot be opened reads nothing, so the result is the empty string.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_file_text(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace corvane::testing
