/*
 * Opens libzip archives in three ways. Each turns libzip's integer error code into its text and
 * wraps the handle in ZipArchive, whose deleter discards the archive unless commit succeeds.
 */
#include "backup/zip_archive.h"

namespace corvane {

namespace {

// The zip_error_t is built from the code, read and finalised before returning, so its resources
// are released on every call.
std::string open_error_text(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}
}  // namespace

std::expected<ZipArchive, std::string> ZipArchive::open_for_reading(const std::filesystem::path& path) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (archive == nullptr) return std::unexpected(open_error_text(code));
  return ZipArchive(archive);
}

std::expected<ZipArchive, std::string> ZipArchive::adopt_for_reading(int fd) {
  int code = 0;
  zip_t* archive = zip_fdopen(fd, ZIP_RDONLY, &code);
  if (archive == nullptr) return std::unexpected(open_error_text(code));
  return ZipArchive(archive);
}

std::expected<ZipArchive, std::string> ZipArchive::create(const std::filesystem::path& path) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) return std::unexpected(open_error_text(code));
  return ZipArchive(archive);
}

std::expected<void, std::string> ZipArchive::commit() {
  // On failure the handle stays owned, so the destructor still discards the archive.
  if (zip_close(archive_.get()) != 0) return std::unexpected(zip_error_text(archive_.get()));
  // release does not delete, because the successful zip_close already freed the handle.
  archive_.release();  // zip_close freed it
  return {};
}

std::string zip_error_text(zip_t* archive) { return zip_strerror(archive); }

}  // namespace corvane
