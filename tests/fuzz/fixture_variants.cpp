/*
 * Places the fuzz input inside real workbooks. load_fixture_parts reads three fixture zips into
 * the namespace-level packages once, and it must run before fixture_variants. fixture_variants
 * then builds, for each package, a fresh uncompressed zip in memory with one named part swapped
 * for the input. It adds a hand-made compound file holding the input as its Workbook stream. Any
 * unreadable fixture aborts the process through fail.
 */
#include "fixture_variants.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace corvane::fuzzing {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Parts = std::vector<std::pair<std::string, std::string>>;

struct Package {
  Parts parts;
  std::string replaced;  // the part the input takes the place of
};

// Empty until load_fixture_parts fills them; zip_of on an empty package writes a zip with no
// parts.
Package xlsx, ods, xlsb;

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "fixture_variants: %s\n", why.c_str());
  std::abort();
}

// Returns every entry's name and content in archive index order. An empty read counts as failure,
// the same as a file that cannot be opened.
Parts read_parts(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  Bytes bytes{std::istreambuf_iterator<char>(file), {}};
  if (bytes.empty()) fail("cannot read " + path);
  zip_error_t error;
  zip_error_init(&error);
  // A freep of 0 means libzip does not free the buffer; `bytes` outlives the archive, which is
  // discarded before the function returns.
  zip_t* archive = zip_open_from_source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error), ZIP_RDONLY, &error);
  if (archive == nullptr) fail(path + " is not a zip archive");
  Parts parts;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    std::string content(stat.size, '\0');
    zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    // A short read fails as well as a failed open, so a part is never kept truncated.
    if (entry == nullptr || zip_fread(entry, content.data(), content.size()) != static_cast<zip_int64_t>(content.size())) {
      fail("cannot read " + std::string(stat.name) + " in " + path);
    }
    zip_fclose(entry);
    parts.emplace_back(stat.name, std::move(content));
  }
  // Closes the read-only archive without writing anything back.
  zip_discard(archive);
  zip_error_fini(&error);
  return parts;
}

// The package's parts, stored uncompressed (fast, and the readers do not care).
Bytes zip_of(const Package& package, std::span<const std::uint8_t> input) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // zip_close would otherwise free the buffer source; the extra reference keeps the written
  // archive readable afterwards.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  for (const auto& [name, content] : package.parts) {
    const bool is_input = name == package.replaced;
    // Neither buffer is copied (freep 0), so `input` and the package's contents must stay alive
    // until zip_close writes them.
    zip_source_t* source = is_input ? zip_source_buffer(archive, input.data(), input.size(), 0)
                                    : zip_source_buffer(archive, content.data(), content.size(), 0);
    zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  // Writes the whole archive into the memory buffer.
  zip_close(archive);
  zip_source_open(buffer);
  // The written size comes from seeking to the end, then the source is rewound and read whole.
  zip_source_seek(buffer, 0, SEEK_END);
  Bytes bytes(static_cast<std::size_t>(zip_source_tell(buffer)));
  zip_source_seek(buffer, 0, SEEK_SET);
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  // Drops the reference taken by zip_source_keep.
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

void put_u16(Bytes& bytes, std::size_t at, std::uint16_t value) {
  // Little-endian, as the compound file format stores its integers.
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put_u32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  put_u16(bytes, at, static_cast<std::uint16_t>(value));
  put_u16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

void put_name(Bytes& bytes, std::size_t entry, const std::u16string& name) {
  for (std::size_t i = 0; i < name.size(); ++i) put_u16(bytes, entry + 2 * i, name[i]);
  // The name's byte length, terminating null included, sits at offset 64 of the 128-byte entry:
  // "Workbook" gives 18.
  put_u16(bytes, entry + 64, static_cast<std::uint16_t>(2 * (name.size() + 1)));
}

// A compound file of 512-byte sectors holding `stream` as "Workbook": the
// stream's sectors, one directory sector, then the FAT. Its mini stream
// cutoff is 0, so even a short stream sits in ordinary sectors.
Bytes compound_file_of(std::span<const std::uint8_t> stream) {
  constexpr std::size_t kSector = 512;
  // The format's end-of-chain, free-sector and FAT-sector markers; kFree also serves as "no entry"
  // in directory links.
  constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD;
  const std::size_t data_sectors = (stream.size() + kSector - 1) / kSector;
  std::size_t fat_sectors = 1;
  while (fat_sectors * (kSector / 4) < data_sectors + 1 + fat_sectors) ++fat_sectors;
  if (fat_sectors > 109) return {};  // beyond the header's FAT slots: inputs are far smaller
  // Sector numbers exclude the header, so sector n starts at byte (n + 1) × 512 and the directory
  // follows the data sectors directly.
  const std::size_t directory = data_sectors;
  Bytes file((1 + data_sectors + 1 + fat_sectors) * kSector, 0);

  const std::uint8_t signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::copy(std::begin(signature), std::end(signature), file.begin());
  // Version 3 header: byte order mark, then sector shift 9 for 512-byte sectors and mini sector
  // shift 6.
  put_u16(file, 0x18, 0x3E);
  put_u16(file, 0x1A, 3);
  put_u16(file, 0x1C, 0xFFFE);
  put_u16(file, 0x1E, 9);
  put_u16(file, 0x20, 6);
  put_u32(file, 0x2C, static_cast<std::uint32_t>(fat_sectors));
  put_u32(file, 0x30, static_cast<std::uint32_t>(directory));
  put_u32(file, 0x38, 0);  // mini stream cutoff
  // No mini FAT and no DIFAT chain; the 109 header slots below list every FAT sector.
  put_u32(file, 0x3C, kEnd);
  put_u32(file, 0x44, kEnd);
  for (std::size_t i = 0; i < 109; ++i) {
    put_u32(file, 0x4C + 4 * i, i < fat_sectors ? static_cast<std::uint32_t>(directory + 1 + i) : kFree);
  }

  // The stream starts at sector 0, byte 512. The tail of its last sector stays zero.
  std::copy(stream.begin(), stream.end(), file.begin() + kSector);

  const std::size_t entries = (directory + 1) * kSector;
  for (std::size_t i = 0; i < 4; ++i) {
    // All four entries of the directory sector start with no left sibling, right sibling or child.
    for (std::size_t field : {68, 72, 76}) put_u32(file, entries + 128 * i + field, kFree);
  }
  put_name(file, entries, u"Root Entry");
  // Type 5, the root storage. Its child is entry 1, and it owns no mini stream, so its start is
  // end-of-chain.
  file[entries + 66] = 5;
  put_u32(file, entries + 76, 1);
  put_u32(file, entries + 116, kEnd);
  put_name(file, entries + 128, u"Workbook");
  // Type 2, a stream. It starts at sector 0, or at end-of-chain when the input is empty.
  file[entries + 128 + 66] = 2;
  put_u32(file, entries + 128 + 116, data_sectors == 0 ? kEnd : 0);
  put_u32(file, entries + 128 + 120, static_cast<std::uint32_t>(stream.size()));

  const std::size_t fat = (directory + 2) * kSector;
  // Every FAT slot starts free. The data sectors then chain in order: with 2 data sectors FAT[0] =
  // 1 and FAT[1] = end. The directory ends its own chain, and the FAT sectors are marked as such.
  for (std::size_t i = 0; i < fat_sectors * (kSector / 4); ++i) put_u32(file, fat + 4 * i, kFree);
  for (std::size_t i = 0; i < data_sectors; ++i) {
    put_u32(file, fat + 4 * i, i + 1 == data_sectors ? kEnd : static_cast<std::uint32_t>(i + 1));
  }
  put_u32(file, fat + 4 * directory, kEnd);
  for (std::size_t i = 0; i < fat_sectors; ++i) put_u32(file, fat + 4 * (directory + 1 + i), kFatSector);
  return file;
}

}  // namespace

void load_fixture_parts(const char* fixtures) {
  const std::string folder(fixtures);
  // Each package names the part the input replaces: the first worksheet, or content.xml for the
  // ods.
  xlsx = {read_parts(folder + "/workbook-libreoffice.xlsx"), "xl/worksheets/sheet1.xml"};
  ods = {read_parts(folder + "/workbook-libreoffice.ods"), "content.xml"};
  xlsb = {read_parts(folder + "/workbook-sheetjs.xlsb"), "xl/worksheets/sheet1.bin"};
}

std::vector<std::vector<std::uint8_t>> fixture_variants(std::span<const std::uint8_t> input) {
  // Always four variants in this order; the last is empty for an input too large for the header's
  // FAT slots.
  return {zip_of(xlsx, input), zip_of(ods, input), zip_of(xlsb, input), compound_file_of(input)};
}

}  // namespace corvane::fuzzing
