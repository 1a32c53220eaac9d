/*
 * Picks which Drive backup files survive pruning. Backup-named files become candidates with their
 * parsed creation time and are sorted newest first. One pass down that list then fills the kept
 * set, while two sets record which UTC days and months already have a kept file, so the first file
 * met for a day or month is its newest.
 */
#include "backup/drive_retention.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include "backup/rfc3339_reading.h"

namespace corvane {

namespace {

// Points into `files`, which outlives every candidate because both live only for one call; created
// is empty when the time is absent or unreadable.
struct Candidate {
  const DriveBackupFile* file;
  std::optional<std::int64_t> created;  // Unix seconds
};

std::string utc_key(std::int64_t unix_seconds, const char* format) {
  const std::time_t time = static_cast<std::time_t>(unix_seconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  // Sixteen bytes hold the longer key, "%Y-%m-%d", which is ten characters and the terminator for
  // four-digit years.
  char key[16];
  std::strftime(key, sizeof key, format, &utc);
  return key;
}

}  // namespace

std::set<std::string> select_backups_to_keep(const std::vector<DriveBackupFile>& files,
                                             std::chrono::system_clock::time_point now) {
  std::vector<Candidate> candidates;
  for (const DriveBackupFile& file : files) {
    if (!is_backup_file_name(file.name)) continue;
    candidates.push_back({&file, file.created_time ? read_rfc3339_unix(*file.created_time) : std::nullopt});
  }
  // The stable sort keeps the input order among files without a time, which all sort after every
  // dated one.
  std::ranges::stable_sort(candidates, [](const Candidate& a, const Candidate& b) {
    if (a.created && b.created) return *a.created > *b.created;
    return a.created.has_value() && !b.created.has_value();
  });

  const std::int64_t now_unix = std::chrono::floor<std::chrono::seconds>(now).time_since_epoch().count();
  std::set<std::string> kept;
  std::set<std::string> days_met;
  std::set<std::string> months_met;
  for (std::size_t position = 0; position < candidates.size(); ++position) {
    const Candidate& candidate = candidates[position];
    if (!candidate.created || position < kNewestBackupsKept) {
      kept.insert(candidate.file->id);
      continue;
    }
    // A candidate 380 days old is past the 367-day limit and is dropped; one 40 days old is kept
    // only as its month's first.
    const std::int64_t age = now_unix - *candidate.created;
    if (age >= kMonthlyBackupsSeconds) continue;
    const std::string month = utc_key(*candidate.created, "%Y-%m");
    bool keep;
    if (age >= kDailyBackupsSeconds) {
      keep = months_met.insert(month).second;
    } else {
      // A day's first keeps its place without taking the month's: the next
      // of that month may still be its first kept by month.
      keep = days_met.insert(utc_key(*candidate.created, "%Y-%m-%d")).second || months_met.insert(month).second;
    }
    if (keep) kept.insert(candidate.file->id);
  }
  return kept;
}

}  // namespace corvane
