// ByteReader: a cursor over little-endian bytes from a file that may be
// damaged or hostile. It never reads past its end: a read that does not fit
// answers zero (or nothing), moves the cursor to the end and marks the reader
// failed, so a parser can read a whole structure and check ok() once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace corvane::sheets {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

  [[nodiscard]] bool ok() const { return ok_; }
  [[nodiscard]] std::size_t position() const { return at_; }
  [[nodiscard]] std::size_t remaining() const { return data_.size() - at_; }

  std::uint8_t u8() { return static_cast<std::uint8_t>(little_endian(1)); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(little_endian(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(little_endian(4)); }
  std::uint64_t u64() { return little_endian(8); }
  double f64() {
    std::uint64_t bits = u64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  // The next `count` bytes; empty (and failed) when fewer remain.
  std::span<const std::uint8_t> bytes(std::size_t count) {
    if (count > remaining()) return fail(), std::span<const std::uint8_t>{};
    auto out = data_.subspan(at_, count);
    at_ += count;
    return out;
  }

  void skip(std::size_t count) { bytes(count); }

  void seek(std::size_t position) {
    if (position > data_.size()) return fail();
    at_ = position;
  }

 private:
  std::uint64_t little_endian(std::size_t width) {
    auto raw = bytes(width);
    std::uint64_t value = 0;
    for (std::size_t i = raw.size(); i > 0; --i) value = (value << 8) | raw[i - 1];
    return value;
  }

  void fail() {
    ok_ = false;
    at_ = data_.size();
  }

  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace corvane::sheets
