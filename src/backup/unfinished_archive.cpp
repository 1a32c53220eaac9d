/*
 * Recognises and deletes what an interrupted archive write leaves beside its destination:
 * `<name>.part`, and `<name>.part` followed by a dot and six letters or digits. is_leftover_of is
 * the shared matcher. is_unfinished_archive_name takes the archive name from the file name itself,
 * while remove_unfinished_archives takes it from the destination path and scans that path's
 * folder.
 */
#include "backup/unfinished_archive.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace corvane {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPartSuffix = ".part";
constexpr std::size_t kTemporarySuffixLength = 6;  // mkstemp's XXXXXX

// The length is seven: the dot plus kTemporarySuffixLength characters. The unsigned char cast
// keeps isalnum defined for bytes above 127.
bool is_temporary_suffix(std::string_view suffix) {
  return suffix.size() == kTemporarySuffixLength + 1 && suffix.front() == '.' &&
         std::all_of(suffix.begin() + 1, suffix.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Whether `file_name` is `<archive_name>.part` or libzip's temporary of it.
bool is_leftover_of(std::string_view file_name, std::string_view archive_name) {
  if (!file_name.starts_with(archive_name)) return false;
  std::string_view rest = file_name.substr(archive_name.size());
  if (!rest.starts_with(kPartSuffix)) return false;
  rest.remove_prefix(kPartSuffix.size());
  // With archive "b.zip", the name "b.zip.part.a1B2c3" leaves ".a1B2c3" and matches, while
  // "b.zip.part.tmp" does not.
  return rest.empty() || is_temporary_suffix(rest);
}

bool is_plain_file(const fs::directory_entry& entry) {
  std::error_code ignored;
  // The error_code overloads make an unreadable entry count as not plain instead of throwing.
  return entry.is_regular_file(ignored) && !entry.is_symlink(ignored);
}

}  // namespace

bool is_unfinished_archive_name(std::string_view file_name) {
  // A name that is only ".part" has no archive name before it, so it is refused.
  if (file_name.ends_with(kPartSuffix)) return file_name.size() > kPartSuffix.size();
  const std::size_t part = file_name.rfind(kPartSuffix);
  // rfind takes the last ".part", so "a.part.part.Q1w2E3" is read with the archive name "a.part".
  // The check part > 0 again requires a nonempty archive name.
  return part != std::string_view::npos && part > 0 && is_leftover_of(file_name, file_name.substr(0, part));
}

void remove_unfinished_archives(const fs::path& dest) {
  // A bare name like "out.zip" has no parent path, so the current directory is scanned.
  const fs::path folder = dest.has_parent_path() ? dest.parent_path() : fs::path(".");
  const std::string archive_name = dest.filename().string();
  std::error_code error;
  // The error_code forms end the scan quietly on an unreadable folder or a failed step instead of
  // throwing.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (is_plain_file(*entry) && is_leftover_of(entry->path().filename().string(), archive_name)) {
      std::error_code ignored;
      fs::remove(entry->path(), ignored);
    }
  }
}

}  // namespace corvane
