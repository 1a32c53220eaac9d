/*
 * Splits file names into their last component and a lower-case extension, maps known extensions to
 * MIME types, and checks blob ids by their characters. file_extension builds on
 * last_path_component, and lookup_mime_type builds on file_extension.
 */
#include "documents/document_names.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "util/text.h"

namespace corvane {

std::optional<std::string_view> last_path_component(std::string_view name) {
  auto slash = name.rfind('/');
  // A name without "/" is its own last component; "a/" leaves an empty component and answers none.
  std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  if (last.empty()) return std::nullopt;
  return last;
}

std::optional<std::string> file_extension(std::string_view name) {
  auto last = last_path_component(name);
  if (!last) return std::nullopt;
  auto dot = last->rfind('.');
  // For "Scan.Final.PDF" the last dot gives "PDF", which is lowered to "pdf"; ".bashrc" (dot at 0)
  // and "notes." (dot last) answer none.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == last->size()) return std::nullopt;
  std::string_view extension = last->substr(dot + 1);
  if (lossy_utf8(extension) != extension) return std::nullopt;
  std::string lower(extension);
  // Only ASCII bytes are lowered; the bytes of multi-byte UTF-8 characters are kept as they are.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c); });
  return lower;
}

std::string lookup_mime_type(std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {"pdf", "application/pdf"},
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"heic", "image/heic"},
      {"txt", "text/plain"},
      {"doc", "application/msword"},
      {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
      {"xls", "application/vnd.ms-excel"},
      {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
  };
  // A linear search over the ten entries; a missing or unknown extension falls through to the
  // generic type.
  if (auto extension = file_extension(name)) {
    for (auto [known, type] : kTypes) {
      if (known == *extension) return std::string(type);
    }
  }
  return "application/octet-stream";
}

bool is_valid_blob_id(std::string_view blob_id) {
  return !blob_id.empty() && std::all_of(blob_id.begin(), blob_id.end(), [](unsigned char c) {
    return std::isxdigit(c) != 0 || c == '-';
  });
}

}  // namespace corvane
