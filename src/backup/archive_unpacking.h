// Unpacking the entries of a backup archive that make a ledger into a
// private staging folder, within bounds that no real ledger comes near.
//
// A ledger's files are encrypted and barely compress, so an entry that
// unpacks to many times what it takes in the archive is a zip bomb, and one
// that does not fit the free disk would fill it beside the open ledger. Both
// are refused from the sizes the archive states, before anything is written,
// and no entry is ever unpacked past its stated size.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr const char* kUnpacksTooLargeText =
    "That backup unpacks to far more than it holds, so it can't be restored";
inline constexpr const char* kNoRoomToRestoreText =
    "There isn't enough free disk space to restore that backup. Free up space, then restore it.";

// An entry may unpack to this many times what it takes in the archive (or
// the whole archive, when it claims more), and all of them together to this
// many times the archive, once they are larger than kFreeExpansionBytes;
// deflate reaches about 1000 at most.
inline constexpr std::uint64_t kMaxExpansion = 100;
inline constexpr std::uint64_t kFreeExpansionBytes = std::uint64_t{1} << 20;

// Whether an archive entry under docs/ may be unpacked: the part after
// "docs/" is at least 4 characters, ends in ".bin", and holds only ASCII
// letters, digits, "." and "-" (so no folder level and no way out of docs).
bool is_restorable_blob_entry(std::string_view name);

// Makes `staging` (with its docs folder) and writes into it corvane.db and
// corvane.json (the former edition's nolt.db and nolt.json under the current
// names) and every restorable docs/ entry of the archive at `archive`, each
// as a new private file. Entries in folders and all others are passed over.
// Errors, with `staging` removed: open_backup_archive's, kUnpacksTooLargeText
// or kNoRoomToRestoreText (checked before `staging` is made), and "That
// backup couldn't be unpacked (<the zip reader's or the system's text>), so
// it wasn't restored. Nothing on this computer was changed." for an entry
// that cannot be read or written.
[[nodiscard]] std::expected<void, std::string> unpack_backup(const std::filesystem::path& archive,
                                                             const std::filesystem::path& staging);

}  // namespace corvane
