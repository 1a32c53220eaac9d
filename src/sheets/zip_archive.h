// ZipArchive: a zip file held in memory (the container of xlsx, xlsb and
// ods), read with libzip under the limits of read_limits.h.
//
// The archive refers to the bytes it was opened from: they must outlive it.
// Used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <zip.h>

namespace corvane::sheets {

class ZipArchive {
 public:
  // Fails with an error text when `bytes` is not a zip archive or has more
  // than kMaxArchiveEntries entries.
  [[nodiscard]] static std::expected<ZipArchive, std::string> open(std::span<const std::uint8_t> bytes);

  // Whether an entry of that name exists (names compare without case, as
  // package part names do).
  [[nodiscard]] bool contains(std::string_view name) const;

  // The entry's decompressed bytes. Fails with an error text when it is
  // missing, damaged or encrypted, larger than kMaxPartBytes, or would take
  // the bytes decompressed from this archive past kMaxInflatedBytes.
  [[nodiscard]] std::expected<std::string, std::string> read(std::string_view name);

 private:
  struct Discard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
  };
  explicit ZipArchive(zip_t* archive) : archive_(archive) {}

  std::unique_ptr<zip_t, Discard> archive_;
  std::size_t inflated_ = 0;
};

}  // namespace corvane::sheets
