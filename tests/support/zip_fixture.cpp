/*
 * Makes zips through libzip, independently of the code under test, and reads them back two ways.
 * read_zip_entry decodes one entry through libzip. read_central_directory instead parses the raw
 * bytes itself, so a test sees each record's method, DOS time and date, external attributes and
 * made-by system exactly as stored, with no library normalising them.
 */
#include "support/zip_fixture.h"

#include <zip.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace corvane::testing {

namespace {

// Little-endian 16-bit read at byte `at`; there is no bounds check, so callers must pass offsets
// inside the string.
std::uint16_t u16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// Two little-endian halves, the low half at `at`.
std::uint32_t u32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(u16(bytes, at)) | (static_cast<std::uint32_t>(u16(bytes, at + 2)) << 16);
}

}  // namespace

void write_zip(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("zip_open failed");
  // Contents must outlive zip_close, which reads the sources.
  std::vector<std::unique_ptr<std::string>> contents;
  for (const auto& [name, content] : entries) {
    // Each content gets its own heap string so its buffer does not move when the vector grows; the
    // sources keep raw pointers into these buffers until zip_close.
    contents.push_back(std::make_unique<std::string>(content));
    // The final 0 tells libzip not to free the buffer, because the vector owns it.
    zip_source_t* source = zip_source_buffer(archive, contents.back()->data(), contents.back()->size(), 0);
    if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      zip_discard(archive);
      throw std::runtime_error("zip_file_add failed for " + name);
    }
  }
  // zip_close is where the archive is actually written; if it fails the handle stays open and must
  // still be discarded.
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    throw std::runtime_error("zip_close failed");
  }
}

std::vector<CentralEntry> read_central_directory(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The end of central directory signature is searched from the back, so the last occurrence wins
  // over any earlier copy of those bytes.
  auto end_record = bytes.rfind(std::string("PK\x05\x06", 4));
  if (end_record == std::string::npos) throw std::runtime_error("no end of central directory");
  // At offset 10 of the end record is the total entry count; at offset 16 is the offset where the
  // central directory starts.
  std::size_t count = u16(bytes, end_record + 10);
  std::size_t at = u32(bytes, end_record + 16);
  std::vector<CentralEntry> entries;
  for (std::size_t i = 0; i < count; ++i) {
    if (u32(bytes, at) != 0x02014b50) throw std::runtime_error("bad central directory record");
    CentralEntry entry;
    // The high byte of "version made by" (offset 4–5) names the system that made the entry, for
    // example 3 for Unix.
    entry.made_by_system = static_cast<std::uint8_t>(bytes[at + 5]);
    // The fixed-size part of a central record is 46 bytes: method at 10, time at 12, date at 14,
    // name, extra and comment lengths at 28, 30 and 32, and external attributes at 38.
    entry.method = u16(bytes, at + 10);
    entry.dos_time = u16(bytes, at + 12);
    entry.dos_date = u16(bytes, at + 14);
    std::size_t name_length = u16(bytes, at + 28);
    std::size_t extra_length = u16(bytes, at + 30);
    std::size_t comment_length = u16(bytes, at + 32);
    entry.external_attributes = u32(bytes, at + 38);
    entry.name = bytes.substr(at + 46, name_length);
    entries.push_back(entry);
    // The next record starts after the fixed 46 bytes and the three variable-length fields, so the
    // extra field and comment are skipped even though they are not read.
    at += 46 + name_length + extra_length + comment_length;
  }
  return entries;
}

std::string read_zip_entry(const std::filesystem::path& path, const std::string& name) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) throw std::runtime_error("zip_open failed");
  zip_stat_t stat;
  // The entry is opened only when stat succeeds, so stat.size is valid before it is used to size
  // the buffer.
  zip_file_t* entry = zip_stat(archive, name.c_str(), 0, &stat) == 0 ? zip_fopen(archive, name.c_str(), 0) : nullptr;
  if (entry == nullptr) {
    zip_discard(archive);
    throw std::runtime_error("no entry " + name);
  }
  std::string content(stat.size, '\0');
  zip_int64_t got = zip_fread(entry, content.data(), content.size());
  zip_fclose(entry);
  zip_discard(archive);
  // Both handles are released before the length check, so a short read does not leak the archive.
  if (got != static_cast<zip_int64_t>(content.size())) throw std::runtime_error("short read of " + name);
  return content;
}

}  // namespace corvane::testing
