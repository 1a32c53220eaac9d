// EmbeddedFile: one file compiled into the executable by cmake/embed.cmake.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace corvane {

struct EmbeddedFile {
  std::string_view path;  // "/" followed by the file's path inside its folder
  std::span<const unsigned char> bytes;

  [[nodiscard]] std::string_view text() const {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }
};

}  // namespace corvane
