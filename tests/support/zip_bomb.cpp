/*
 * Writes a zip archive byte by byte. The stored entries come first, each a local header followed
 * by its content. Each bomb is then a local header followed by one precompressed block of zeros
 * repeated, and a two-byte empty last block. Last come the central directory, rebuilt from the
 * recorded Entry values, and the end record. The write lambda keeps the running offset that each
 * header and the directory point back to, and narrow rejects any size or offset above 32 bits,
 * because no zip64 records are written.
 */
#include "support/zip_bomb.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace corvane::testing {

namespace {

// Compression method numbers as the zip format stores them: 0 for stored, 8 for deflate.
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kDosDate1980 = 0x0021;

// Zip fields are little-endian, so the low byte goes first.
void put16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// The low half is written first, so the bytes come out least significant first.
void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

std::uint32_t narrow(std::uint64_t value) {
  if (value > 0xFFFFFFFFu) throw std::runtime_error("a zip bomb entry needs zip64");
  return static_cast<std::uint32_t>(value);
}

// stored_size is the byte count in the archive, and stated_size is the uncompressed size the
// headers claim. offset is where this entry's local header starts.
struct Entry {
  std::string name;
  std::uint16_t method;
  std::uint32_t crc;
  std::uint32_t stored_size;
  std::uint32_t stated_size;
  std::uint32_t offset = 0;
};

// The fields that the local and the central header share, from "version
// needed" on.
std::string common_fields(const Entry& entry) {
  // The fields in order are version needed (20), flags (0), method, DOS time (0), date, CRC, both
  // sizes, name length and an extra-field length of 0, so no extra field follows the name.
  std::string out;
  put16(out, 20);
  put16(out, 0);
  put16(out, entry.method);
  put16(out, 0);
  put16(out, kDosDate1980);
  put32(out, entry.crc);
  put32(out, entry.stored_size);
  put32(out, entry.stated_size);
  put16(out, static_cast<std::uint32_t>(entry.name.size()));
  put16(out, 0);
  return out;
}

std::string local_header(const Entry& entry) {
  std::string out;
  // The local file header signature; the name follows the shared fields directly.
  put32(out, 0x04034b50);
  return out + common_fields(entry) + entry.name;
}

std::string central_header(const Entry& entry) {
  std::string out;
  put32(out, 0x02014b50);
  put16(out, (3 << 8) | 20);  // made by Unix
  out += common_fields(entry);
  put16(out, 0);  // comment
  put16(out, 0);  // disk
  put16(out, 0);  // internal attributes
  // The Unix file mode sits in the high 16 bits of the external attributes, which pairs with the
  // Unix "made by" value above.
  put32(out, 0100644u << 16);
  // This points back to the entry's local header, which is why each Entry records the offset
  // before its header is written.
  put32(out, entry.offset);
  return out + entry.name;
}

// Raw deflate of one block of zeros ending in a full flush: byte-aligned and
// referring to nothing before it, so copies of it chain into one stream.
std::string deflated_zero_block() {
  // Window bits of -15 ask zlib for raw deflate with no zlib header or trailer, which is the form
  // a zip entry holds.
  const std::string zeros(kZipBombBlock, '\0');
  z_stream stream{};
  if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  // deflateBound does not count the flush marker that Z_FULL_FLUSH appends, so the buffer gets
  // spare room.
  std::string out(deflateBound(&stream, zeros.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
  stream.avail_in = static_cast<uInt>(zeros.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  // A full flush byte-aligns the output and clears the history, so the block can be repeated
  // without any back-references crossing copies.
  const int flushed = deflate(&stream, Z_FULL_FLUSH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  // avail_in left over would mean the buffer filled before all zeros were consumed.
  if (flushed != Z_OK || stream.avail_in != 0) throw std::runtime_error("deflate failed");
  return out;
}

}  // namespace

void write_zip_bomb(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries,
                    const std::vector<ZipBomb>& bombs) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  std::vector<Entry> written;
  std::uint64_t offset = 0;
  // Every byte goes through here so that offset always equals the file position, and the next
  // header's offset comes from it.
  auto write = [&](const std::string& bytes) {
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    offset += bytes.size();
  };

  for (const auto& [name, content] : entries) {
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
    const auto size = narrow(content.size());
    // A stored entry's archived size and stated size are both the content length.
    Entry entry{name, kStored, crc, size, size, narrow(offset)};
    write(local_header(entry));
    write(content);
    written.push_back(entry);
  }

  const std::string block = deflated_zero_block();
  const std::string zeros(kZipBombBlock, '\0');
  // The CRC of one block of zeros is computed once, then combined per block below instead of
  // hashing the whole entry.
  const uLong block_crc = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
  const std::string final_block("\x03\x00", 2);  // an empty last block
  for (const ZipBomb& bomb : bombs) {
    // The entry is built only from whole copies of the block, so any remainder is refused.
    if (bomb.unpacked_size % kZipBombBlock != 0) throw std::runtime_error("a zip bomb is whole blocks");
    const std::uint64_t blocks = bomb.unpacked_size / kZipBombBlock;
    uLong crc = 0;
    // The CRC of an empty prefix is 0, so the first combine yields block_crc, and each later one
    // appends another block. For 3 MiB, blocks is 3 and three combines give the CRC of 3 MiB of
    // zeros.
    for (std::uint64_t i = 0; i < blocks; ++i) crc = crc32_combine(crc, block_crc, static_cast<z_off_t>(kZipBombBlock));
    // The archived size is the block length times the block count plus the 2-byte last block. The
    // stated size is the true size unless the bomb asks the headers to claim another.
    Entry entry{bomb.name,
                kDeflated,
                static_cast<std::uint32_t>(crc),
                narrow(block.size() * blocks + final_block.size()),
                narrow(bomb.stated_size.value_or(bomb.unpacked_size)),
                narrow(offset)};
    write(local_header(entry));
    for (std::uint64_t i = 0; i < blocks; ++i) write(block);
    write(final_block);
    written.push_back(entry);
  }

  const std::uint64_t directory_offset = offset;
  for (const Entry& each : written) write(central_header(each));
  std::string end;
  // The end of central directory record: disk numbers 0, the entry count on this disk and in
  // total, the directory's size and start offset, and a comment length of 0.
  put32(end, 0x06054b50);
  put16(end, 0);
  put16(end, 0);
  put16(end, static_cast<std::uint32_t>(written.size()));
  put16(end, static_cast<std::uint32_t>(written.size()));
  put32(end, narrow(offset - directory_offset));
  put32(end, narrow(directory_offset));
  put16(end, 0);
  write(end);
  // A failed earlier write leaves the stream failed, so this single check also covers every write
  // above and a file that never opened.
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace corvane::testing
