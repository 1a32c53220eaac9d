#include "shell/byte_list_text.h"

namespace corvane {

namespace {

bool is_json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<ByteListText> read_byte_list_text(std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  auto skip_space = [&] {
    while (at != end && is_json_space(*at)) ++at;
  };

  ByteListText list;
  // Each byte takes at least two characters, its digit and a comma or ']'.
  list.bytes.reserve(text.size() / 2);
  skip_space();
  if (at != end && *at == ']') return ByteListText{{}, static_cast<std::size_t>(at - text.data())};
  while (true) {
    if (at == end || !is_digit(*at)) return std::nullopt;
    unsigned value = static_cast<unsigned>(*at++ - '0');
    // At most three digits, and no leading zero.
    for (int digits = 1; at != end && is_digit(*at); ++digits) {
      if (digits == 3 || value == 0) return std::nullopt;
      value = value * 10 + static_cast<unsigned>(*at++ - '0');
    }
    if (value > 255) return std::nullopt;
    // A fraction or an exponent makes it a number of another kind.
    if (at != end && (*at == '.' || *at == 'e' || *at == 'E')) return std::nullopt;
    list.bytes.push_back(static_cast<std::uint8_t>(value));
    skip_space();
    if (at == end) return std::nullopt;
    if (*at == ']') break;
    if (*at++ != ',') return std::nullopt;
    skip_space();
  }
  list.close = static_cast<std::size_t>(at - text.data());
  return list;
}

}  // namespace corvane
