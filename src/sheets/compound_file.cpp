/*
 * Reads one named stream out of a compound file held in memory. CompoundFile::stream runs
 * read_header first, which fixes the sector size and builds the FAT from the header's 109 slots
 * plus any chained DIFAT sectors. It then reads the directory as a FAT chain, looks for the name
 * among the root entry's children, and reads the stream either from regular sectors or, when it is
 * below the mini-stream cutoff, from 64-byte mini sectors inside the root entry's own chain. Every
 * chain walk goes through read_chain, which rejects loops, ids outside the table and short chains.
 */
#include "sheets/compound_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <optional>

#include "sheets/byte_reader.h"

namespace corvane::sheets {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr std::size_t kHeaderFatSlots = 109;
constexpr std::size_t kEntrySize = 128;
constexpr std::uint8_t kStreamEntry = 2;
constexpr std::uint8_t kRootEntry = 5;
constexpr std::uint32_t kMiniSectorSize = 64;

const std::string kDamaged = "The compound file is damaged";

using Bytes = std::vector<std::uint8_t>;

// One 128-byte directory record as decoded by entry(). left, right and child are entry ids and
// stay kNoEntry when absent; start is the first sector or mini sector and size is in bytes.
struct DirectoryEntry {
  std::u16string name;
  std::uint8_t type = 0;
  std::uint32_t left = kNoEntry;
  std::uint32_t right = kNoEntry;
  std::uint32_t child = kNoEntry;
  std::uint32_t start = 0;
  std::uint64_t size = 0;
};

// Only an all-ASCII stored name can match, because any stored unit at or above 0x80 fails at once.
// Letters are compared through std::tolower, and the lengths must be equal, counting UTF-16 units
// against bytes.
bool same_name(const std::u16string& stored, std::string_view wanted) {
  if (stored.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] >= 0x80) return false;
    if (std::tolower(static_cast<unsigned char>(stored[i])) != std::tolower(static_cast<unsigned char>(wanted[i]))) {
      return false;
    }
  }
  return true;
}

// Splits the bytes into consecutive 32-bit values. Up to 3 trailing bytes are dropped, so a sector
// cut short by the end of the file yields fewer entries.
std::vector<std::uint32_t> as_entries(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint32_t> entries;
  ByteReader reader(bytes);
  while (reader.remaining() >= 4) entries.push_back(reader.u32());
  return entries;
}

class CompoundFile {
 public:
  explicit CompoundFile(std::span<const std::uint8_t> file) : file_(file) {}

  std::expected<Bytes, std::string> stream(std::string_view name) {
    if (auto header = read_header(); !header) return std::unexpected(header.error());
    auto directory = read_chain(fat_, sector_size_, sector_reader(), first_directory_sector_, std::nullopt);
    if (!directory) return std::unexpected(directory.error());
    // The directory chain is read without a size, so it ends only at kEndOfChain. Only whole
    // 128-byte entries count: a 512-byte sector gives 4.
    entry_count_ = directory->size() / kEntrySize;
    directory_ = std::move(*directory);
    // Entry 0 must be the root, because its child link starts the search and its start and size
    // describe the mini stream.
    if (entry_count_ == 0 || entry(0).type != kRootEntry) return std::unexpected(kDamaged);

    auto found = find_root_child(name);
    if (!found) return std::unexpected("The compound file holds no " + std::string(name) + " stream");
    std::uint64_t size = found->size;
    // A declared size larger than the whole file is refused before any chain is walked.
    if (size > file_.size()) return std::unexpected(kDamaged);
    // Streams at or above the cutoff from the header live in regular sectors; smaller ones live in
    // mini sectors.
    if (size >= mini_stream_cutoff_) return read_chain(fat_, sector_size_, sector_reader(), found->start, size);
    return read_from_mini_stream(found->start, size);
  }

 private:
  using UnitReader = std::function<std::span<const std::uint8_t>(std::uint32_t)>;

  std::expected<void, std::string> read_header() {
    ByteReader header(file_);
    auto signature = header.bytes(kSignature.size());
    if (!header.ok() || !std::equal(signature.begin(), signature.end(), kSignature.begin())) {
      return std::unexpected("Not a compound file");
    }
    // The version, byte order and shift fields sit at fixed header offsets, and so do the counts
    // and first-sector ids read below.
    header.seek(0x1A);
    std::uint16_t major_version = header.u16();
    std::uint16_t byte_order = header.u16();
    std::uint16_t sector_shift = header.u16();
    std::uint16_t mini_sector_shift = header.u16();
    header.seek(0x2C);
    std::uint32_t fat_sector_count = header.u32();
    first_directory_sector_ = header.u32();
    header.skip(4);
    mini_stream_cutoff_ = header.u32();
    first_mini_fat_sector_ = header.u32();
    header.skip(4);
    std::uint32_t next_difat_sector = header.u32();
    header.skip(4);
    std::vector<std::uint32_t> fat_sectors;
    for (std::size_t i = 0; i < kHeaderFatSlots; ++i) fat_sectors.push_back(header.u32());
    // Only two layouts are accepted: version 3 with 512-byte sectors (shift 9) and version 4 with
    // 4096-byte sectors (shift 12), each with 64-byte mini sectors.
    if (!header.ok() || byte_order != 0xFFFE || mini_sector_shift != 6 ||
        !((major_version == 3 && sector_shift == 9) || (major_version == 4 && sector_shift == 12))) {
      return std::unexpected("Not a compound file");
    }
    is_version_3_ = major_version == 3;
    sector_size_ = 1u << sector_shift;
    // The header fills the first sector-sized block, and a trailing partial sector still counts.
    // With 512-byte sectors, a 1300-byte file gives (1300 - 512 + 511) / 512 = 2 sectors.
    sector_count_ = file_.size() <= sector_size_ ? 0 : (file_.size() - sector_size_ + sector_size_ - 1) / sector_size_;

    // More FAT sectors than the file has sectors would only describe sectors
    // that do not exist.
    std::size_t wanted = std::min<std::size_t>(fat_sector_count, sector_count_);
    fat_sectors.resize(std::min(wanted, kHeaderFatSlots));
    // The last value of each DIFAT sector links to the next DIFAT sector, and the values before it
    // are FAT sector ids. Only as many ids are taken as are still wanted.
    for (std::size_t steps = 0; fat_sectors.size() < wanted && next_difat_sector < sector_count_; ++steps) {
      // Allowing at most one more step than there are sectors makes a looping DIFAT chain fail
      // instead of running forever.
      if (steps > sector_count_) return std::unexpected(kDamaged);
      auto slots = as_entries(sector(next_difat_sector));
      if (slots.empty()) return std::unexpected(kDamaged);
      next_difat_sector = slots.back();
      slots.pop_back();
      for (std::uint32_t slot : slots) {
        if (fat_sectors.size() < wanted) fat_sectors.push_back(slot);
      }
    }
    for (std::uint32_t id : fat_sectors) {
      if (id >= sector_count_) return std::unexpected(kDamaged);
      auto entries = as_entries(sector(id));
      // FAT sectors are appended in order, so fat_[id] holds the sector that follows sector id.
      fat_.insert(fat_.end(), entries.begin(), entries.end());
    }
    return {};
  }

  // The bytes of sector `id`; shorter than a sector when the file ends early.
  std::span<const std::uint8_t> sector(std::uint32_t id) const {
    // Sector ids start after the header block, so sector 0 begins at byte sector_size_. An id past
    // the file gives an empty span, which read_chain rejects.
    std::size_t offset = (std::size_t{id} + 1) * sector_size_;
    if (id >= sector_count_ || offset >= file_.size()) return {};
    return file_.subspan(offset, std::min<std::size_t>(sector_size_, file_.size() - offset));
  }

  UnitReader sector_reader() const {
    // The lambda captures this, so it must not outlive the CompoundFile.
    return [this](std::uint32_t id) { return sector(id); };
  }

  // Follows a chain of units (sectors or mini sectors) through `table` from
  // `start`, until its end or until `size` bytes are read. A chain that leaves
  // the table, comes back to a unit it has read, or ends before `size` is
  // damage; so no chain yields more than the file holds.
  static std::expected<Bytes, std::string> read_chain(const std::vector<std::uint32_t>& table, std::uint32_t unit_size,
                                                      const UnitReader& unit, std::uint32_t start,
                                                      std::optional<std::uint64_t> size) {
    Bytes out;
    // Each unit is marked once, so a cycle is caught when a unit comes back, and the walk takes at
    // most table.size() steps.
    std::vector<bool> read(table.size(), false);
    for (std::uint32_t id = start; id != kEndOfChain;) {
      if (size && out.size() >= *size) break;
      if (id >= table.size() || read[id]) return std::unexpected(kDamaged);
      read[id] = true;
      auto bytes = unit(id);
      // A short unit is accepted only when it completes the requested size. For a 1000-byte stream
      // in 512-byte sectors, the second unit may be as short as 488 bytes.
      if (bytes.size() < unit_size && !(size && out.size() + bytes.size() >= *size)) return std::unexpected(kDamaged);
      out.insert(out.end(), bytes.begin(), bytes.end());
      id = table[id];
    }
    if (size) {
      if (out.size() < *size) return std::unexpected(kDamaged);
      // Cuts the padding of the last unit down to the exact stream size.
      out.resize(*size);
    }
    return out;
  }

  std::expected<Bytes, std::string> read_from_mini_stream(std::uint32_t start, std::uint64_t size) {
    // The mini FAT is stored as a regular chain, and its values link mini sectors to each other.
    auto mini_fat_bytes = read_chain(fat_, sector_size_, sector_reader(), first_mini_fat_sector_, std::nullopt);
    if (!mini_fat_bytes) return std::unexpected(mini_fat_bytes.error());
    const DirectoryEntry root = entry(0);
    if (root.size > file_.size()) return std::unexpected(kDamaged);
    // The mini stream is the root entry's regular chain of root.size bytes. Mini sector id starts
    // at byte id * 64 within it, so mini sector 3 starts at byte 192.
    auto mini_stream = read_chain(fat_, sector_size_, sector_reader(), root.start, root.size);
    if (!mini_stream) return std::unexpected(mini_stream.error());
    auto mini_sector = [&](std::uint32_t id) -> std::span<const std::uint8_t> {
      std::size_t offset = std::size_t{id} * kMiniSectorSize;
      if (offset >= mini_stream->size()) return {};
      return std::span(*mini_stream).subspan(offset, std::min<std::size_t>(kMiniSectorSize, mini_stream->size() - offset));
    };
    return read_chain(as_entries(*mini_fat_bytes), kMiniSectorSize, mini_sector, start, size);
  }

  DirectoryEntry entry(std::uint32_t id) const {
    // id must be below entry_count_ so that this 128-byte slice lies inside directory_.
    ByteReader reader{std::span(directory_).subspan(std::size_t{id} * kEntrySize, kEntrySize)};
    auto raw_name = reader.bytes(64);
    std::uint16_t name_bytes = reader.u16();
    DirectoryEntry entry;
    // The stored length counts the terminating NUL.
    std::size_t units = std::min<std::size_t>(name_bytes / 2, 32);
    if (units > 0) --units;
    for (std::size_t i = 0; i < units; ++i) entry.name.push_back(static_cast<char16_t>(raw_name[2 * i] | raw_name[2 * i + 1] << 8));
    entry.type = reader.u8();
    reader.skip(1);
    entry.left = reader.u32();
    entry.right = reader.u32();
    entry.child = reader.u32();
    // Jumps past fields this reader does not use, to the start sector and the size.
    reader.seek(116);
    entry.start = reader.u32();
    entry.size = reader.u64();
    // Version 3 files may leave garbage in the size's high half.
    if (is_version_3_) entry.size &= 0xFFFFFFFF;
    return entry;
  }

  // The root's children form a tree through their left and right links.
  std::optional<DirectoryEntry> find_root_child(std::string_view name) const {
    // The walk uses an explicit stack and a seen list, so shared or cyclic links are visited once.
    // Ids such as kNoEntry fail the bounds check and are skipped. Child links of sub-storages are
    // never followed.
    std::vector<bool> seen(entry_count_, false);
    std::vector<std::uint32_t> pending{entry(0).child};
    while (!pending.empty()) {
      std::uint32_t id = pending.back();
      pending.pop_back();
      if (id >= entry_count_ || seen[id]) continue;
      seen[id] = true;
      DirectoryEntry child = entry(id);
      if (child.type == kStreamEntry && same_name(child.name, name)) return child;
      pending.push_back(child.left);
      pending.push_back(child.right);
    }
    return std::nullopt;
  }

  // Borrowed bytes: the caller's buffer must outlive this object.
  std::span<const std::uint8_t> file_;
  bool is_version_3_ = true;
  // These defaults are replaced by read_header before they are used.
  std::uint32_t sector_size_ = 512;
  std::size_t sector_count_ = 0;
  std::uint32_t first_directory_sector_ = kEndOfChain;
  std::uint32_t first_mini_fat_sector_ = kEndOfChain;
  std::uint32_t mini_stream_cutoff_ = 4096;
  std::vector<std::uint32_t> fat_;
  Bytes directory_;
  std::size_t entry_count_ = 0;
};

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> read_compound_stream(std::span<const std::uint8_t> file,
                                                                           std::string_view name) {
  // A fresh CompoundFile is built for each call, and read_header runs inside stream().
  return CompoundFile(file).stream(name);
}

}  // namespace corvane::sheets
