// BIFF12 records, the framing of every binary part of an xlsb package: a
// record type of one or two bytes and a size of one to four bytes, seven
// bits in each byte with the high bit saying another byte follows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "sheets/byte_reader.h"

namespace corvane::sheets {

struct Biff12Record {
  std::uint32_t type;
  std::span<const std::uint8_t> data;
};

class Biff12Records {
 public:
  explicit Biff12Records(std::span<const std::uint8_t> part) : reader_(part) {}

  // The next record; nothing at the end of the part or at a record that does
  // not fit in it (then damaged() is true).
  [[nodiscard]] std::optional<Biff12Record> next();
  [[nodiscard]] bool damaged() const { return damaged_; }

 private:
  ByteReader reader_;
  bool damaged_ = false;
};

// An XLWideString: a 32-bit count of UTF-16 code units, then the units, as
// UTF-8. Nothing when it does not fit in what is left of `reader`.
[[nodiscard]] std::optional<std::string> read_wide_string(ByteReader& reader);

}  // namespace corvane::sheets
