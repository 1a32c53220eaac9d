// ZipArchive: one open libzip archive. Destruction discards whatever was
// not committed, so an archive that fails half-way never reaches the disk as
// a complete-looking file.
#pragma once

#include <zip.h>

#include <expected>
#include <filesystem>
#include <memory>
#include <string>

namespace corvane {

class ZipArchive {
 public:
  // Opens `path` for reading, or creates it (truncating) for writing.
  [[nodiscard]] static std::expected<ZipArchive, std::string> open_for_reading(const std::filesystem::path& path);
  [[nodiscard]] static std::expected<ZipArchive, std::string> create(const std::filesystem::path& path);
  // Reads the archive open at `fd`, which the archive then owns and closes.
  // On failure `fd` stays the caller's to close.
  [[nodiscard]] static std::expected<ZipArchive, std::string> adopt_for_reading(int fd);

  [[nodiscard]] zip_t* get() const { return archive_.get(); }

  // Writes the central directory and closes the file. Files added from disk
  // are read only now, so their read errors surface here.
  [[nodiscard]] std::expected<void, std::string> commit();

 private:
  struct Discard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
  };
  explicit ZipArchive(zip_t* archive) : archive_(archive) {}
  std::unique_ptr<zip_t, Discard> archive_;
};

// One open entry of an archive, closed on destruction.
struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFile = std::unique_ptr<zip_file_t, ZipFileCloser>;

// The text of the archive's last libzip error.
std::string zip_error_text(zip_t* archive);

}  // namespace corvane
