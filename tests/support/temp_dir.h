// TempDir: a fresh folder under the system's temporary folder, removed with
// everything in it when the test ends.
#pragma once

#include <filesystem>

namespace corvane::testing {

class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace corvane::testing
