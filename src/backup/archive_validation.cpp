#include "backup/archive_validation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "backup/zip_archive.h"
#include "crypto/vault_file.h"
#include "ledger/schema_migration.h"
#include "runtime/data_folder.h"
#include "util/private_file.h"

namespace corvane {

namespace {

// Entries read whole are small records; a larger one is not a real backup
// and must not make us allocate whatever its header claims.
constexpr zip_uint64_t kMaxRecordEntrySize = 1 << 20;
constexpr std::array<char, 16> kPlainSqliteHeader = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                                      'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

// Up to `limit` bytes of entry `index`; none when it cannot be opened or read.
std::optional<std::string> read_entry(zip_t* archive, zip_uint64_t index, zip_uint64_t limit) {
  ZipFile file(zip_fopen_index(archive, index, 0));
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[8192];
  while (bytes.size() < limit) {
    zip_int64_t got = zip_fread(file.get(), buffer, std::min<zip_uint64_t>(sizeof buffer, limit - bytes.size()));
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

// A record entry read whole, refusing one beyond the size cap.
std::optional<std::string> read_record_entry(zip_t* archive, zip_uint64_t index) {
  auto bytes = read_entry(archive, index, kMaxRecordEntrySize + 1);
  if (bytes && bytes->size() > kMaxRecordEntrySize) return std::nullopt;
  return bytes;
}

}  // namespace

std::string_view current_entry_name(std::string_view name) {
  if (name == kFormerLedgerFileName) return kLedgerFileName;
  if (name == kFormerVaultFileName) return kVaultFileName;
  return name;
}

std::string cannot_open_backup_text(int error_number) {
  return "That backup file can't be opened (" + system_error_text(error_number) + ").";
}

std::expected<ZipArchive, std::string> open_backup_archive(const std::filesystem::path& path) {
  // libzip words a missing or unreadable file its own way; the system's text
  // says what the user can act on. O_NONBLOCK: opening a FIFO for reading
  // would otherwise wait for a writer that never comes. The archive is read
  // through the descriptor checked, so nothing swapped in after the check is.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::unexpected(cannot_open_backup_text(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::unexpected(std::string(kNotABackup));
  }
  auto opened = ZipArchive::adopt_for_reading(fd);
  if (!opened) {
    ::close(fd);
    return std::unexpected(std::string(kNotABackup));
  }
  return opened;
}

std::expected<std::optional<Manifest>, std::string> validate_archive(const std::filesystem::path& path) {
  auto opened = open_backup_archive(path);
  if (!opened) return std::unexpected(opened.error());
  zip_t* archive = opened->get();

  std::optional<Manifest> manifest;
  int databases = 0;
  int vaults = 0;
  bool database_encrypted = false;
  bool vault_parses = false;
  zip_int64_t entries = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    auto index = static_cast<zip_uint64_t>(i);
    const char* raw_name = zip_get_name(archive, index, 0);
    if (raw_name == nullptr) return std::unexpected(std::string(kNotABackup));
    std::string_view name = current_entry_name(raw_name);
    if (name == "manifest.json") {
      auto text = read_record_entry(archive, index);
      if (!text) return std::unexpected(std::string(kNotABackup));
      manifest = parse_manifest(*text);
    } else if (name == kLedgerFileName) {
      ++databases;
      auto head = read_entry(archive, index, kPlainSqliteHeader.size());
      database_encrypted = head && head->size() == kPlainSqliteHeader.size() &&
                           std::memcmp(head->data(), kPlainSqliteHeader.data(), kPlainSqliteHeader.size()) != 0;
    } else if (name == kVaultFileName) {
      ++vaults;
      auto text = read_record_entry(archive, index);
      if (!text) return std::unexpected(std::string(kNotABackup));
      vault_parses = parse_meta(*text).has_value();
    }
  }

  if (databases == 0 || !vault_parses) return std::unexpected(std::string(kNotABackup));
  if (databases > 1 || vaults > 1) return std::unexpected(std::string(kTwoLedgersText));
  if (!database_encrypted) {
    return std::unexpected(std::string("That backup's database is empty or not encrypted, so it can't be restored"));
  }
  if (manifest && manifest->schema > current_schema_version()) {
    return std::unexpected(
        std::string("That backup was made by a newer version of Corvane. Update the app, then restore it."));
  }
  return manifest;
}

}  // namespace corvane
