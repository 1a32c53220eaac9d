#include "sheets/zip_archive.h"

#include <algorithm>

#include "sheets/read_limits.h"

namespace corvane::sheets {

namespace {
struct CloseFile {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

constexpr std::size_t kReadChunk = 64 * 1024;
}  // namespace

std::expected<ZipArchive, std::string> ZipArchive::open(std::span<const std::uint8_t> bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    return std::unexpected("Not a zip archive");
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (archive == nullptr) {
    zip_source_free(source);  // the archive owns the source only once it is open
    return std::unexpected("Not a zip archive");
  }
  ZipArchive opened(archive);
  zip_int64_t entries = zip_get_num_entries(archive, 0);
  if (entries < 0 || static_cast<std::size_t>(entries) > kMaxArchiveEntries) {
    return std::unexpected("The zip archive holds too many entries");
  }
  return opened;
}

bool ZipArchive::contains(std::string_view name) const {
  return zip_name_locate(archive_.get(), std::string(name).c_str(), ZIP_FL_NOCASE) >= 0;
}

std::expected<std::string, std::string> ZipArchive::read(std::string_view name) {
  const std::string quoted = "\"" + std::string(name) + "\"";
  zip_int64_t index = zip_name_locate(archive_.get(), std::string(name).c_str(), ZIP_FL_NOCASE);
  if (index < 0) return std::unexpected("The archive has no " + quoted);
  std::unique_ptr<zip_file_t, CloseFile> file(zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0));
  if (!file) return std::unexpected("Cannot open " + quoted + " in the archive");

  // Read in chunks against the limits rather than trusting the size the
  // archive declares: a zip bomb declares a small one. The declared size only
  // sets the first chunk, so that a small entry costs a small buffer, and the
  // room made at the start (within the limit, with one chunk to spare for the
  // read that finds the end), so that a large one is not copied as it grows;
  // the chunks double from there.
  zip_stat_t stat;
  std::size_t chunk_size = kReadChunk;
  const std::size_t limit = std::min(kMaxPartBytes, kMaxInflatedBytes - inflated_);
  std::string out;
  if (zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
    chunk_size = stat.size < kReadChunk ? static_cast<std::size_t>(stat.size) + 1 : kReadChunk;
    out.reserve(static_cast<std::size_t>(std::min<zip_uint64_t>(stat.size + kReadChunk, limit)));
  }
  for (;; chunk_size = std::min(kReadChunk, 2 * chunk_size)) {
    if (out.size() >= limit) {
      // One byte more shows whether the entry goes on past the limit.
      char probe;
      if (zip_fread(file.get(), &probe, 1) != 0) return std::unexpected(quoted + " is too large");
      break;
    }
    const std::size_t chunk = std::min(chunk_size, limit - out.size());
    const std::size_t old_size = out.size();
    out.resize(old_size + chunk);
    zip_int64_t got = zip_fread(file.get(), out.data() + old_size, chunk);
    if (got < 0) return std::unexpected(quoted + " is damaged");
    out.resize(old_size + static_cast<std::size_t>(got));
    inflated_ += static_cast<std::size_t>(got);
    if (got == 0) break;
  }
  return out;
}

}  // namespace corvane::sheets
