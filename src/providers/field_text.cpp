/*
 * Helpers for reading text fields: ASCII white-space trimming, ASCII-only case mapping, a digit
 * check, strict decimal parsing, and splitting into pieces or lines. Each function is stateless.
 * split_text and text_lines return views into the caller's text, so that text must outlive the
 * result.
 */
#include "providers/field_text.h"

#include <charconv>
#include <cmath>

namespace corvane {

namespace {
// These are the six characters that isspace treats as space in the C locale, tested directly so
// the result does not depend on the current locale.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only A to Z change; every other byte, including those of UTF-8 sequences, is copied as it
    // is.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool is_ascii_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::optional<double> read_decimal(std::string_view text) {
  std::string_view unsigned_part = text;
  if (!unsigned_part.empty() && (unsigned_part.front() == '+' || unsigned_part.front() == '-')) {
    unsigned_part.remove_prefix(1);
  }
  bool seen_digit = false;
  bool seen_point = false;
  // The scan admits only digits and a single "."; "1.2.3" fails at the second point, and "+-1"
  // fails because the second sign is not a digit.
  for (char c : unsigned_part) {
    if (c >= '0' && c <= '9') {
      seen_digit = true;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      return std::nullopt;
    }
  }
  // A lone "." or a bare sign has no digit and is rejected here, before from_chars sees it.
  if (!seen_digit) return std::nullopt;
  // from_chars takes no "+"; the sign is applied here instead.
  double value = 0;
  // The fixed format admits no exponent, and a value too large for a double returns an error code,
  // so it is rejected on the next line.
  auto [end, error] = std::from_chars(unsigned_part.data(), unsigned_part.data() + unsigned_part.size(), value,
                                      std::chars_format::fixed);
  if (error != std::errc() || end != unsigned_part.data() + unsigned_part.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  // text is not empty here, because a digit was seen. "-0" gives negative zero.
  return text.front() == '-' ? -value : value;
}

std::vector<std::string_view> split_text(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    // Each separator closes one piece, so "a,,b" gives "a", "", "b" and a trailing separator gives
    // a trailing empty piece.
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::vector<std::string_view> text_lines(std::string_view text) {
  std::vector<std::string_view> lines = split_text(text, '\n');
  for (std::string_view& line : lines) {
    // Only one "\r" is removed per line. A text ending in "\n" still yields a final empty line.
    if (line.ends_with('\r')) line.remove_suffix(1);
  }
  return lines;
}

}  // namespace corvane
