/*
 * Turns a cell value into its text: integers and booleans directly, doubles in plain positional
 * form with no exponent, date serials as a zero-padded year-month-day text within years 1 to 9999,
 * strings trimmed of Unicode white space at both ends, ISO date-times cut to their first ten code
 * points, and errors as empty text. The UTF-8 helpers find code points by counting continuation
 * bytes and so expect valid sequences; the visitor passes them text only after lossy_utf8.
 */
#include "sheets/cell_text.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "util/text.h"

namespace corvane::sheets {

namespace {

// Integral values below this magnitude print through long long; larger ones go through the
// scientific digits.
constexpr double kWholeDigitsLimit = 1e15;
constexpr double kMillisecondsPerDay = 86'400'000.0;
constexpr std::size_t kIsoDateLength = 10;

bool is_unicode_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The code point of the valid UTF-8 sequence text[at, at + length).
char32_t decode(std::string_view text, std::size_t at, std::size_t length) {
  auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[at + i])); };
  if (length == 1) return byte(0);
  char32_t c = byte(0) & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) c = c << 6 | (byte(i) & 0x3F);
  return c;
}

std::size_t sequence_length_at(std::string_view text, std::size_t at) {
  std::size_t length = 1;
  while (at + length < text.size() && is_continuation(text[at + length])) ++length;
  return length;
}

std::string first_characters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  // Counts code points, not bytes, so a multi-byte character is never cut in half.
  for (std::size_t seen = 0; at < text.size() && seen < count; ++seen) at += sequence_length_at(text, at);
  return std::string(text.substr(0, at));
}

// Serials count days from 1899-12-30; dates are written for the years 1 to 9999.
constexpr std::chrono::sys_days kSerialEpoch = std::chrono::year{1899} / 12 / 30;
constexpr std::chrono::sys_days kFirstDate = std::chrono::year{1} / 1 / 1;
constexpr std::chrono::sys_days kLastDate = std::chrono::year{9999} / 12 / 31;

}  // namespace

std::string number_text(double value) {
  if (!std::isfinite(value)) return "";
  // 3.0 gives "3" and -0.0 gives "0".
  if (std::trunc(value) == value && std::fabs(value) < kWholeDigitsLimit) {
    return std::to_string(static_cast<long long>(value));
  }
  // The shortest digits that read back come in scientific form ("1.5e+20");
  // fixed notation would print a large double's exact binary value instead
  // (1e23 as 99999999999999991611392), so the digits are placed by hand.
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  if (error != std::errc{}) return "";
  std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
  const bool negative = scientific.starts_with('-');
  if (negative) scientific.remove_prefix(1);
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e)) {
    if (c != '.') digits.push_back(c);
  }
  std::string_view exponent_text = scientific.substr(e + 1);
  if (exponent_text.starts_with('+')) exponent_text.remove_prefix(1);
  int exponent = 0;
  // The digits are those of the mantissa without its point. 12.5 comes as "1.25e+01": digits
  // "125", point 2, text "12.5". 1.5e20 gives digits "15", point 21, so nineteen zeros are
  // appended. 0.00125 comes as "1.25e-03": point -2, text "0.00125".
  std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
  // The position of the decimal point within the digits.
  const long point = static_cast<long>(exponent) + 1;
  std::string text = negative ? "-" : "";
  if (point <= 0) {
    text += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    text += digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    text += digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
  }
  return text;
}

std::string date_serial_text(double serial, bool is_1904) {
  double days = serial;
  if (is_1904) days += 1462;
  // Serials below this value move one day later: serial 1 becomes two days after kSerialEpoch.
  // Serials 59 and 60 therefore give the same date.
  if (days < 60) days += 1;
  // Rounding to whole milliseconds before flooring, so a fraction a hair below midnight counts as
  // the next day.
  const double milliseconds = std::round(days * kMillisecondsPerDay);
  const double first = static_cast<double>((kFirstDate - kSerialEpoch).count()) * kMillisecondsPerDay;
  const double last = static_cast<double>((kLastDate - kSerialEpoch).count() + 1) * kMillisecondsPerDay;
  // Written this way so that NaN also fails; out-of-range and NaN serials go to number_text, which
  // answers empty text for anything not finite.
  if (!(milliseconds >= first && milliseconds < last)) return number_text(serial);
  const auto whole_days = static_cast<long long>(std::floor(milliseconds / kMillisecondsPerDay));
  const std::chrono::year_month_day date{kSerialEpoch + std::chrono::days{whole_days}};
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return buffer;
}

std::string_view trim_unicode_space(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t length = sequence_length_at(text, begin);
    if (!is_unicode_space(decode(text, begin, length))) break;
    begin += length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    std::size_t start = end - 1;
    while (start > begin && is_continuation(text[start])) --start;
    if (!is_unicode_space(decode(text, start, end - start))) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

std::string cell_text(const CellValue& value) {
  struct Visitor {
    std::string operator()(std::int64_t number) const { return std::to_string(number); }
    std::string operator()(double number) const { return number_text(number); }
    // Only white space at the ends is removed; inner spaces stay.
    std::string operator()(const std::string& text) const { return std::string(trim_unicode_space(lossy_utf8(text))); }
    std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    std::string operator()(const DateSerial& date) const { return date_serial_text(date.serial, date.is_1904); }
    std::string operator()(const IsoDateTime& date) const {
      // Whatever follows the first ten code points is dropped.
      return first_characters(lossy_utf8(date.text), kIsoDateLength);
    }
    std::string operator()(const IsoDuration& duration) const { return lossy_utf8(duration.text); }
    std::string operator()(const CellError&) const { return ""; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace corvane::sheets
