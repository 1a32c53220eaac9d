/*
 * Splits an xlsb part into typed records and reads the length-prefixed UTF-16 strings inside them.
 * Each record's data is a span into the part, so the part's bytes must outlive every record taken
 * from it.
 */
#include "sheets/biff12_records.h"

#include "sheets/utf16_text.h"

namespace corvane::sheets {

std::optional<Biff12Record> Biff12Records::next() {
  if (reader_.remaining() == 0) return std::nullopt;
  auto varint = [this](int max_bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < max_bytes; ++i) {
      std::uint8_t byte = reader_.u8();
      // Seven bits per byte, lowest first: bytes 0x81 0x01 give 1 | 1 << 7 = 129.
      value |= std::uint32_t{byte & 0x7Fu} << (7 * i);
      if ((byte & 0x80) == 0) break;
    }
    return value;
  };
  // A header cut off by the end of the part reads zeros and fails the reader, so it is caught
  // below as damage.
  std::uint32_t type = varint(2);
  std::uint32_t size = varint(4);
  auto data = reader_.bytes(size);
  if (!reader_.ok()) {
    damaged_ = true;
    return std::nullopt;
  }
  return Biff12Record{type, data};
}

std::optional<std::string> read_wide_string(ByteReader& reader) {
  std::uint32_t units = reader.u32();
  // Comparing against half of what remains, instead of doubling units, keeps a huge count from
  // overflowing and rejects it before any allocation.
  if (!reader.ok() || units > reader.remaining() / 2) return std::nullopt;
  auto bytes = reader.bytes(std::size_t{units} * 2);
  std::u16string text;
  text.reserve(units);
  // Each code unit is two little-endian bytes.
  for (std::size_t i = 0; i < bytes.size(); i += 2) text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
  return utf16_to_utf8(text);
}

}  // namespace corvane::sheets
