// BIFF8 records, the content of an xls Workbook stream: a 16-bit type and a
// 16-bit size before each record's data. Data longer than one record runs on
// in CONTINUE records; a string whose characters are split that way starts
// each continuation with a fresh flags byte (8-bit or 16-bit characters).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane::sheets {

inline constexpr std::uint16_t kContinueRecord = 0x003C;

struct Biff8Record {
  std::uint16_t type;
  std::span<const std::uint8_t> data;
};

class Biff8Records {
 public:
  // Reads `stream` from `offset` on.
  Biff8Records(std::span<const std::uint8_t> stream, std::size_t offset) : stream_(stream), at_(offset) {}

  // The next record; nothing at the end of the stream or at a record that
  // does not fit in it.
  [[nodiscard]] std::optional<Biff8Record> next();

  // The data of the CONTINUE records that follow, which are consumed.
  [[nodiscard]] std::vector<std::span<const std::uint8_t>> take_continues();

 private:
  std::span<const std::uint8_t> stream_;
  std::size_t at_;
};

// Reads across a record and its continuations as if they were one, but for
// the flags byte that starts the continued characters of a string. Reads past
// the end answer zero and leave ok() false.
class ContinuedReader {
 public:
  explicit ContinuedReader(std::vector<std::span<const std::uint8_t>> segments) : segments_(std::move(segments)) {}

  [[nodiscard]] bool ok() const { return ok_; }
  std::uint8_t u8();
  std::uint16_t u16();
  std::uint32_t u32();
  void skip(std::size_t count);

  // An XLUnicodeString (16-bit character count, flags, characters), or with
  // `short_count` a ShortXLUnicodeString (8-bit count), as UTF-8.
  std::string unicode_string(bool short_count = false);
  // An XLUnicodeRichExtendedString of the shared string table, as UTF-8.
  std::string rich_extended_string();

 private:
  std::string characters(std::size_t count, bool wide);
  bool at_segment_end() const { return segment_ >= segments_.size() || at_ >= segments_[segment_].size(); }
  bool next_segment();

  std::vector<std::span<const std::uint8_t>> segments_;
  std::size_t segment_ = 0;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace corvane::sheets
