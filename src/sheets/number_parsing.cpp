/*
 * Parses numbers written as text with std::from_chars after trimming ASCII spaces. The whole
 * trimmed text must be consumed.
 */
#include "sheets/number_parsing.h"

#include <charconv>

namespace corvane::sheets {

namespace {
std::string_view trim_spaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

template <typename T>
std::optional<T> parse_whole(std::string_view text) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Empty text, out-of-range values and trailing characters all give nothing: "1.5x" and "" fail.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace

std::optional<double> parse_double(std::string_view text) {
  text = trim_spaces(text);
  // One leading '+' is removed here because from_chars does not accept it.
  if (text.starts_with('+')) text.remove_prefix(1);
  return parse_whole<double>(text);
}

std::optional<std::uint64_t> parse_unsigned(std::string_view text) { return parse_whole<std::uint64_t>(trim_spaces(text)); }

}  // namespace corvane::sheets
