/*
 * Decides, for each cell style, whether its numbers show as dates. A code the workbook defines is
 * scanned for date letters, a built-in id is checked against fixed ranges, and DateStyles stores
 * one flag per style index when it is built.
 */
#include "sheets/date_styles.h"

#include <cctype>

namespace corvane::sheets {

namespace {

// The built-in formats that show dates and times: 14-22 and 45-47 in every
// locale, 27-36 and 50-58 in the East Asian ones.
bool is_builtin_date_format(std::uint32_t id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

bool is_date_letter(char c) {
  switch (std::tolower(static_cast<unsigned char>(c))) {
    case 'd':
    case 'm':
    case 'y':
    case 'h':
    case 's':
      return true;
    default:
      return false;
  }
}

bool is_elapsed_time(std::string_view bracketed) {
  if (bracketed.empty()) return false;
  // True only when every character is the same h, m or s as the first, ignoring case: "hh" or "SS"
  // qualify, but "h:mm" does not.
  char first = static_cast<char>(std::tolower(static_cast<unsigned char>(bracketed[0])));
  if (first != 'h' && first != 'm' && first != 's') return false;
  for (char c : bracketed) {
    if (std::tolower(static_cast<unsigned char>(c)) != first) return false;
  }
  return true;
}

}  // namespace

bool is_date_format(std::string_view code) {
  for (std::size_t i = 0; i < code.size(); ++i) {
    char c = code[i];
    if (c == '"') {
      std::size_t end = code.find('"', i + 1);
      // A quote that is never closed makes the whole code count as not a date.
      if (end == std::string_view::npos) return false;
      i = end;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;  // the next character is shown as it is (or only sets a width)
    } else if (c == '[') {
      std::size_t end = code.find(']', i + 1);
      if (end == std::string_view::npos) return false;
      // An elapsed-time bracket decides at once. Any other bracket, such as [Red], is skipped
      // whole.
      if (is_elapsed_time(code.substr(i + 1, end - i - 1))) return true;
      i = end;
    } else if (is_date_letter(c)) {
      // The first bare date letter decides: "General" has none, while "yyyy-mm-dd" returns at its
      // first y.
      return true;
    }
  }
  return false;
}

DateStyles::DateStyles(const FormatCodes& custom_formats, const std::vector<std::uint32_t>& style_format_ids) {
  is_date_.reserve(style_format_ids.size());
  for (std::uint32_t id : style_format_ids) {
    auto custom = custom_formats.find(id);
    is_date_.push_back(custom != custom_formats.end() ? is_date_format(custom->second) : is_builtin_date_format(id));
  }
}

}  // namespace corvane::sheets
