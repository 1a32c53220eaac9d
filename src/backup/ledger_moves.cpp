#include "backup/ledger_moves.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <iostream>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "util/private_file.h"

namespace corvane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecordName = ".ledger-moves";

std::mutex hook_mutex;
std::function<void(std::size_t)> move_hook;

void reached_step(std::size_t renames_made) {
  std::function<void(std::size_t)> hook;
  {
    std::lock_guard lock(hook_mutex);
    hook = move_hook;
  }
  if (hook) hook(renames_made);
}

bool is_present(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// A path inside the data folder as the record keeps it, or empty when it
// lies outside (a record never names anything else).
fs::path inside(const fs::path& data_dir, const fs::path& path) {
  fs::path relative = path.lexically_relative(data_dir);
  if (relative.empty() || relative.is_absolute()) return {};
  for (const auto& part : relative) {
    if (part == ".." || part == ".") return {};
  }
  return relative;
}

std::expected<void, std::string> write_record(const fs::path& data_dir, std::span<const LedgerMove> moves) {
  nlohmann::json record = nlohmann::json::array();
  for (const LedgerMove& move : moves) {
    fs::path from = inside(data_dir, move.from);
    fs::path to = inside(data_dir, move.to);
    if (from.empty() || to.empty()) return std::unexpected(std::string("a ledger move must stay inside the data folder"));
    record.push_back({from.string(), to.string()});
  }
  const std::string text = record.dump();
  const fs::path part = data_dir / (std::string(kRecordName) + ".part");
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  std::expected<void, std::string> written = write_private_file(part, bytes);
  if (written) written = flush_to_disk(part);
  if (written) written = rename_no_replace(part, data_dir / kRecordName);
  if (!written) {
    ::unlink(part.c_str());
    return written;
  }
  return flush_to_disk(data_dir);
}

// The record's moves as full paths; none when it is missing. Error: a record
// that does not read as pairs of paths inside the data folder.
std::expected<std::vector<LedgerMove>, std::string> read_record(const fs::path& data_dir) {
  auto bytes = read_whole_file(data_dir / kRecordName);
  if (!bytes) return std::vector<LedgerMove>{};
  nlohmann::json record = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, /*allow_exceptions=*/false);
  std::vector<LedgerMove> moves;
  auto damaged = std::unexpected(std::string("the record of an unfinished ledger move is damaged"));
  if (!record.is_array()) return damaged;
  for (const auto& pair : record) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) return damaged;
    LedgerMove move{data_dir / pair[0].get<std::string>(), data_dir / pair[1].get<std::string>()};
    if (inside(data_dir, move.from.lexically_normal()).empty() || inside(data_dir, move.to.lexically_normal()).empty()) {
      return damaged;
    }
    moves.push_back(std::move(move));
  }
  return moves;
}

void flush_folders(std::span<const LedgerMove> moves) {
  std::set<fs::path> folders;
  for (const LedgerMove& move : moves) {
    folders.insert(move.from.parent_path());
    folders.insert(move.to.parent_path());
  }
  for (const fs::path& folder : folders) (void)flush_to_disk(folder);
}

void remove_record(const fs::path& data_dir) {
  ::unlink((data_dir / kRecordName).c_str());
  (void)flush_to_disk(data_dir);
}

// Puts the first `made` moves back, last first. False when one cannot be put
// back: the record then stays, and the next start finishes the step instead.
bool undo_moves(std::span<const LedgerMove> moves, std::size_t made) {
  while (made > 0) {
    --made;
    if (auto back = rename_no_replace(moves[made].to, moves[made].from); !back) {
      std::cerr << moves[made].to.string() << ": " << back.error() << '\n';
      return false;
    }
  }
  return true;
}

}  // namespace

std::expected<void, std::string> rename_no_replace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return std::unexpected(system_error_text(errno));
  // File systems without RENAME_NOREPLACE: check first. The folder is private
  // to this process, so nothing else races for the name.
  if (is_present(to)) return std::unexpected(system_error_text(EEXIST));
  if (::rename(from.c_str(), to.c_str()) != 0) return std::unexpected(system_error_text(errno));
  return {};
}

std::expected<void, std::string> make_moves_as_one(const fs::path& data_dir, std::span<const LedgerMove> moves) {
  // A target is checked for before anything moves, but a later move's
  // target may be an earlier move's source (a restore swaps the ledger).
  std::set<fs::path> vacated;
  for (const LedgerMove& move : moves) {
    if (is_present(move.to) && !vacated.contains(move.to)) return std::unexpected(system_error_text(EEXIST));
    vacated.insert(move.from);
  }
  if (auto recorded = write_record(data_dir, moves); !recorded) return recorded;
  reached_step(0);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (auto moved = rename_no_replace(moves[i].from, moves[i].to); !moved) {
      if (undo_moves(moves, i)) {
        flush_folders(moves);
        remove_record(data_dir);
      }
      return moved;
    }
    reached_step(i + 1);
  }
  flush_folders(moves);
  remove_record(data_dir);
  return {};
}

bool finish_recorded_moves(const fs::path& data_dir) {
  auto moves = read_record(data_dir);
  if (!moves) {
    // Kept: it is written whole or not at all, so only a damaged disk makes
    // one unreadable, and then what it names must not be tidied away.
    std::cerr << moves.error() << '\n';
    return false;
  }
  if (moves->empty()) {
    if (is_present(data_dir / kRecordName)) remove_record(data_dir);
    return true;
  }
  for (const LedgerMove& move : *moves) {
    if (!is_present(move.from) || is_present(move.to)) continue;
    std::expected<void, std::string> moved = create_private_dirs(move.to.parent_path());
    if (moved) moved = rename_no_replace(move.from, move.to);
    if (!moved) {
      std::cerr << move.from.string() << ": " << moved.error() << '\n';
      return false;
    }
  }
  flush_folders(*moves);
  remove_record(data_dir);
  return true;
}

void set_ledger_move_hook_for_tests(std::function<void(std::size_t)> hook) {
  std::lock_guard lock(hook_mutex);
  move_hook = std::move(hook);
}

}  // namespace corvane
