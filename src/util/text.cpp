/*
 * Decodes bytes as UTF-8 one sequence at a time, copying each valid sequence and writing one
 * replacement character for each invalid run the validator measures.
 */
#include "util/text.h"

#include <cstdint>

namespace corvane {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at `at`, or 0 with `invalid_length` set
// to the bytes one replacement character stands for.
std::size_t valid_sequence_length(std::string_view text, std::size_t at, std::size_t& invalid_length) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  std::uint8_t lead = byte(at);
  invalid_length = 1;
  if (lead < 0x80) return 1;
  std::size_t need;
  // Bounds for the first continuation byte, narrowed after E0, ED, F0 and F4 to refuse overlong
  // forms, surrogates and values past U+10FFFF.
  std::uint8_t low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t k = 1; k <= need; ++k) {
    // A truncated or wrong byte stops here, and invalid_length covers only the bytes accepted so
    // far; e.g. E2 82 41 replaces E2 82 with one character and keeps 41.
    if (at + k >= text.size()) return 0;
    std::uint8_t next = byte(at + k);
    if (next < low || next > high) return 0;
    low = 0x80;
    high = 0xBF;
    invalid_length = k + 1;
  }
  return need + 1;
}
}  // namespace

std::string lossy_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t invalid_length = 1;
    std::size_t length = valid_sequence_length(bytes, at, invalid_length);
    if (length > 0) {
      out.append(bytes.substr(at, length));
      at += length;
    } else {
      out.append(kReplacement);
      at += invalid_length;
    }
  }
  return out;
}

}  // namespace corvane
