/*
 * Walks the xls Workbook stream record by record and reads the data of a record and its CONTINUE
 * records as one stream. Biff8Records yields each record and gathers the CONTINUE records after
 * it; ContinuedReader then crosses their boundaries, taking a fresh flags byte wherever a string's
 * characters run on.
 */
#include "sheets/biff8_records.h"

#include <algorithm>

#include "sheets/utf16_text.h"

namespace corvane::sheets {

std::optional<Biff8Record> Biff8Records::next() {
  // The first test keeps the subtraction from wrapping around when the offset lies past the end.
  if (at_ > stream_.size() || stream_.size() - at_ < 4) return std::nullopt;
  const std::uint16_t type = static_cast<std::uint16_t>(stream_[at_] | stream_[at_ + 1] << 8);
  const std::size_t size = static_cast<std::size_t>(stream_[at_ + 2] | stream_[at_ + 3] << 8);
  // A record that does not fit leaves at_ where it was, so each later call also answers nothing.
  if (stream_.size() - at_ - 4 < size) return std::nullopt;
  Biff8Record record{type, stream_.subspan(at_ + 4, size)};
  at_ += 4 + size;
  return record;
}

std::vector<std::span<const std::uint8_t>> Biff8Records::take_continues() {
  std::vector<std::span<const std::uint8_t>> continues;
  for (;;) {
    // Reading a copy leaves the first record that is not a CONTINUE unconsumed; only a CONTINUE is
    // committed back into *this.
    Biff8Records peek = *this;
    auto record = peek.next();
    if (!record || record->type != kContinueRecord) return continues;
    continues.push_back(record->data);
    *this = peek;
  }
}

bool ContinuedReader::next_segment() {
  // Parking segment_ at the end keeps at_segment_end() true, so every later read answers zero.
  if (segment_ + 1 >= segments_.size()) {
    ok_ = false;
    segment_ = segments_.size();
    return false;
  }
  ++segment_;
  at_ = 0;
  return true;
}

std::uint8_t ContinuedReader::u8() {
  // A loop, so empty segments are passed over.
  while (at_segment_end()) {
    if (!next_segment()) return 0;
  }
  return segments_[segment_][at_++];
}

std::uint16_t ContinuedReader::u16() {
  // Two statements fix the order of the reads: in one expression the two u8() calls could run in
  // either order.
  std::uint16_t low = u8();
  return static_cast<std::uint16_t>(low | u8() << 8);
}

std::uint32_t ContinuedReader::u32() {
  std::uint32_t low = u16();
  return low | std::uint32_t{u16()} << 16;
}

void ContinuedReader::skip(std::size_t count) {
  while (count > 0 && ok_) {
    // Plain bytes cross segment boundaries with no flags byte, unlike characters().
    if (at_segment_end()) {
      if (!next_segment()) return;
      continue;
    }
    std::size_t step = std::min(count, segments_[segment_].size() - at_);
    at_ += step;
    count -= step;
  }
}

std::string ContinuedReader::characters(std::size_t count, bool wide) {
  std::u16string units;
  while (count > 0 && ok_) {
    if (at_segment_end()) {
      if (!next_segment()) break;
      // Each continuation starts with a flags byte whose bit 0 picks 16-bit characters; an empty
      // segment reads as 8-bit and the loop moves on.
      wide = (segments_[segment_].empty() ? 0 : segments_[segment_][at_++]) & 1;
      continue;
    }
    const std::size_t width = wide ? 2 : 1;
    const std::size_t available = (segments_[segment_].size() - at_) / width;
    // Only a 16-bit character can leave a segment with one byte to spare.
    if (available == 0) {
      ok_ = false;  // a wide character split between two records
      break;
    }
    const std::size_t take = std::min(count, available);
    const auto& segment = segments_[segment_];
    for (std::size_t i = 0; i < take; ++i, at_ += width) {
      // An 8-bit character is widened unchanged, so bytes 0 to 255 become code points U+0000 to
      // U+00FF.
      units.push_back(wide ? static_cast<char16_t>(segment[at_] | segment[at_ + 1] << 8) : segment[at_]);
    }
    count -= take;
  }
  // After a failure the characters read so far are still converted and answered.
  return utf16_to_utf8(units);
}

std::string ContinuedReader::unicode_string(bool short_count) {
  std::size_t count = short_count ? u8() : u16();
  const bool wide = (u8() & 1) != 0;
  return characters(count, wide);
}

std::string ContinuedReader::rich_extended_string() {
  // The fields come in this order: count, flags, run count when bit 0x08 is set, extension size
  // when bit 0x04 is set, the characters, then 4 bytes per formatting run and the extension bytes.
  std::size_t count = u16();
  const std::uint8_t flags = u8();
  const std::size_t runs = (flags & 0x08) != 0 ? u16() : 0;
  const std::size_t extension = (flags & 0x04) != 0 ? u32() : 0;
  std::string text = characters(count, (flags & 0x01) != 0);
  skip(4 * runs + extension);  // formatting runs and phonetic data
  return text;
}

}  // namespace corvane::sheets
