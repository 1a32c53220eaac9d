#include "backup/archive_unpacking.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <limits>
#include <system_error>
#include <vector>

#include "backup/archive_validation.h"
#include "backup/zip_archive.h"
#include "runtime/data_folder.h"
#include "util/file_descriptor.h"
#include "util/private_file.h"

namespace corvane {

namespace {

constexpr std::string_view kDocsPrefix = "docs/";

// One entry to unpack: where it goes inside the staging folder, and the size
// the archive states for it.
struct PlannedEntry {
  zip_uint64_t index;
  std::filesystem::path target;
  zip_uint64_t size;
};

// Where an entry goes inside the staging folder, or empty to pass it over.
std::filesystem::path staging_target(std::string_view raw_name) {
  if (raw_name.ends_with('/') || raw_name.ends_with('\\')) return {};
  std::string_view name = current_entry_name(raw_name);
  if (name == kLedgerFileName || name == kVaultFileName) return std::filesystem::path(name);
  if (is_restorable_blob_entry(name)) return std::filesystem::path(name);
  return {};
}

std::uint64_t file_size_or_zero(const std::filesystem::path& path) {
  std::error_code failed;
  const std::uintmax_t size = std::filesystem::file_size(path, failed);
  return failed ? 0 : size;
}

// The bytes free to us on the file system where `path` is or would be made.
std::uint64_t free_bytes_at(std::filesystem::path path) {
  struct statvfs info {};
  while (::statvfs(path.c_str(), &info) != 0) {
    if (!path.has_relative_path()) return 0;
    path = path.parent_path();
  }
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

// Whether `unpacked` bytes are too many for `stored` bytes in the archive.
bool expands_too_far(std::uint64_t unpacked, std::uint64_t stored) {
  return unpacked > kFreeExpansionBytes && unpacked / kMaxExpansion > stored;
}

// The entries to unpack, refused as a whole when one of them expands too far
// from what it takes in the archive, all of them together from the whole
// archive (entries may share their data), or they would not fit the free
// space at `staging`.
std::expected<std::vector<PlannedEntry>, std::string> plan_unpacking(zip_t* archive, std::uint64_t archive_size,
                                                                    const std::filesystem::path& staging) {
  std::vector<PlannedEntry> planned;
  std::uint64_t total = 0;
  const zip_int64_t entries = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* name = zip_get_name(archive, index, 0);
    if (name == nullptr) return std::unexpected(zip_error_text(archive));
    std::filesystem::path target = staging_target(name);
    if (target.empty()) continue;
    zip_stat_t stat;
    if (zip_stat_index(archive, index, 0, &stat) != 0) return std::unexpected(zip_error_text(archive));
    if ((stat.valid & ZIP_STAT_SIZE) == 0 || (stat.valid & ZIP_STAT_COMP_SIZE) == 0) {
      return std::unexpected(std::string(kNotABackup));
    }
    const std::uint64_t stored = std::min<std::uint64_t>(stat.comp_size, archive_size);
    if (expands_too_far(stat.size, stored)) return std::unexpected(std::string(kUnpacksTooLargeText));
    total = stat.size > std::numeric_limits<std::uint64_t>::max() - total ? std::numeric_limits<std::uint64_t>::max()
                                                                          : total + stat.size;
    planned.push_back({index, std::move(target), stat.size});
  }
  if (expands_too_far(total, archive_size)) return std::unexpected(std::string(kUnpacksTooLargeText));
  if (total > free_bytes_at(staging)) return std::unexpected(std::string(kNoRoomToRestoreText));
  return planned;
}

bool write_all(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t wrote = ::write(fd, bytes, count);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return false;
    bytes += wrote;
    count -= static_cast<std::size_t>(wrote);
  }
  return true;
}

// Copies the entry in 8192-byte pieces into a new private file, stopping at
// the first byte past its stated size.
std::expected<void, std::string> unpack_entry(zip_t* archive, const PlannedEntry& entry,
                                              const std::filesystem::path& to) {
  ZipFile file(zip_fopen_index(archive, entry.index, 0));
  if (!file) return std::unexpected(zip_error_text(archive));
  FileDescriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (out.get() < 0) return std::unexpected(system_error_text(errno));
  char buffer[8192];
  zip_uint64_t written = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
    if (got < 0) return std::unexpected(std::string(zip_file_strerror(file.get())));
    if (got == 0) break;
    written += static_cast<zip_uint64_t>(got);
    if (written > entry.size) return std::unexpected(std::string(kUnpacksTooLargeText));
    if (!write_all(out.get(), buffer, static_cast<std::size_t>(got))) return std::unexpected(system_error_text(errno));
  }
  if (out.close() != 0) return std::unexpected(system_error_text(errno));
  return {};
}

std::expected<void, std::string> unpack_planned(zip_t* archive, const std::vector<PlannedEntry>& planned,
                                                const std::filesystem::path& staging) {
  if (auto made = create_private_dirs(staging / kDocsFolderName); !made) return made;
  for (const PlannedEntry& entry : planned) {
    if (auto unpacked = unpack_entry(archive, entry, staging / entry.target); !unpacked) return unpacked;
  }
  return {};
}

}  // namespace

bool is_restorable_blob_entry(std::string_view name) {
  if (!name.starts_with(kDocsPrefix)) return false;
  std::string_view blob = name.substr(kDocsPrefix.size());
  return blob.size() >= 4 && blob.ends_with(".bin") && std::all_of(blob.begin(), blob.end(), [](unsigned char c) {
           return (c < 0x80 && std::isalnum(c)) || c == '.' || c == '-';
         });
}

std::expected<void, std::string> unpack_backup(const std::filesystem::path& archive,
                                               const std::filesystem::path& staging) {
  auto opened = open_backup_archive(archive);
  if (!opened) return std::unexpected(opened.error());
  auto planned = plan_unpacking(opened->get(), file_size_or_zero(archive), staging);
  if (!planned) return std::unexpected(planned.error());
  auto unpacked = unpack_planned(opened->get(), *planned, staging);
  if (!unpacked) {
    std::error_code ignored;
    std::filesystem::remove_all(staging, ignored);
    if (unpacked.error() == kUnpacksTooLargeText) return unpacked;
    return std::unexpected("That backup couldn't be unpacked (" + unpacked.error() +
                           "), so it wasn't restored. Nothing on this computer was changed.");
  }
  return unpacked;
}

}  // namespace corvane
