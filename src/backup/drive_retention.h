// Which Drive backups to keep: the 20 newest, then one a day for a month,
// then one a month for a year. Only files named as backups are candidates;
// any other file in the folder is never deleted.
#pragma once

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "backup/drive_files.h"

namespace corvane {

inline constexpr std::size_t kNewestBackupsKept = 20;
inline constexpr std::int64_t kDailyBackupsSeconds = 31 * 86'400;     // younger: one a day
inline constexpr std::int64_t kMonthlyBackupsSeconds = 367 * 86'400;  // younger: one a month

// The identifiers of the candidates to keep, given now (UTC). Candidates go
// newest first by createdTime, those without a readable time last (and always
// kept). After the 20 newest, going down the list: one 367 days old or more
// is dropped; one 31 days old or more is kept when it is the first met of its
// UTC month; a younger one when it is the first met of its UTC day, or else
// of its UTC month. Only candidates after the 20 newest take a day's or a
// month's place; the months are shared by the young and the old.
std::set<std::string> select_backups_to_keep(const std::vector<DriveBackupFile>& files,
                                             std::chrono::system_clock::time_point now);

}  // namespace corvane
