/*
 * Checks select_backups_to_keep against Drive listings built relative to a fixed now. Each case
 * builds names with optional creation times and turns them into DriveBackupFile entries whose id
 * equals the name. The test then gathers the backup-named files that were not kept, in listing
 * order. Between them the cases cover keeping the 20 newest, keeping one a day among younger
 * backups, and keeping the newest of each month after 31 days. They also check that other files,
 * and backups with a missing or unreadable time, are never deleted, and that a lone backup a year
 * or more old goes even though nothing else shares its month.
 */
#include "backup/drive_retention.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "util/rfc3339_time.h"

namespace corvane {
namespace {

using std::chrono::hours;
using std::chrono::system_clock;

// 2025-12-06T05:46:40Z
const system_clock::time_point kNow{std::chrono::seconds(1'765'000'000)};

struct Listed {
  std::string name;
  // nullopt stands for a listed file with no creation time.
  std::optional<std::string> created;
};

// The id is the name, so the kept set of ids can be checked by name; size and device are the same
// for every file.
DriveBackupFile file(const Listed& listed) { return {listed.name, listed.name, "100", listed.created, "laptop"}; }

std::string ago(hours age) { return rfc3339_utc(kNow - age); }

// `count` backups made every `step`, the newest `first` ago, named b0, b1, ...
std::vector<Listed> series(int count, hours step, hours first = hours(0), const std::string& prefix = "b") {
  // For example, series(3, hours(24), hours(1)) gives b0 one hour ago, b1 25 hours ago and b2 49
  // hours ago.
  std::vector<Listed> files;
  for (int i = 0; i < count; ++i) {
    files.push_back({"corvane-backup-" + prefix + std::to_string(i), ago(first + step * i)});
  }
  return files;
}

std::vector<Listed> joined(std::vector<std::vector<Listed>> parts) {
  std::vector<Listed> all;
  // Parts are concatenated in order, so the listing order that the expected deletions follow is
  // the order written in each case.
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<std::string> names(const std::string& prefix, std::initializer_list<int> numbers) {
  std::vector<std::string> all;
  // For example, names("w", {1, 2}) gives corvane-backup-w1 and corvane-backup-w2.
  for (int n : numbers) all.push_back("corvane-backup-" + prefix + std::to_string(n));
  return all;
}

struct RetentionCase {
  const char* name;
  std::function<std::vector<Listed>()> files;
  std::vector<std::string> deleted;  // in listing order
};

class SelectBackupsToKeep : public ::testing::TestWithParam<RetentionCase> {};

TEST_P(SelectBackupsToKeep, DeletesExactlyTheseBackups) {
  std::vector<DriveBackupFile> listed;
  for (const Listed& entry : GetParam().files()) listed.push_back(file(entry));
  // The kept set holds ids, and only files with a backup-style name may appear in it.
  const std::set<std::string> kept = select_backups_to_keep(listed, kNow);

  std::vector<std::string> deleted;
  for (const DriveBackupFile& each : listed) {
    // Files whose names are not backup names are never counted as deleted, whatever their age.
    if (!is_backup_file_name(each.name)) {
      EXPECT_FALSE(kept.contains(each.id)) << "only candidates are kept";
    } else if (!kept.contains(each.id)) {
      deleted.push_back(each.name);
    }
  }
  EXPECT_EQ(deleted, GetParam().deleted);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SelectBackupsToKeep,
    ::testing::Values(
        RetentionCase{"daily_for_25_days_all_kept", [] { return series(25, hours(24)); }, {}},
        // b20 opens 5 Dec and b21 is the month's first; b30 opens 4 Dec.
        RetentionCase{"hourly_for_two_days",
                      [] { return series(40, hours(1)); },
                      names("b", {22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39})},
        RetentionCase{"old_beyond_the_newest_20_deleted",
                      [] { return joined({series(20, hours(1)), {{"corvane-backup-old", ago(hours(24 * 400))}}}); },
                      {"corvane-backup-old"}},
        RetentionCase{"old_among_the_newest_20_kept",
                      [] { return joined({series(19, hours(1)), {{"corvane-backup-old", ago(hours(24 * 400))}}}); },
                      {}},
        RetentionCase{"other_files_never_deleted",
                      [] {
                        // The photo file is older than the deleted backup but is not a candidate
                        // at all.
                        return joined({series(20, hours(1)),
                                       {{"family-photo.zip", ago(hours(24 * 900))},
                                        {"corvane-backup-old", ago(hours(24 * 900))}}});
                      },
                      {"corvane-backup-old"}},
        RetentionCase{"former_edition_names_are_candidates",
                      [] { return joined({series(20, hours(1)), {{"nolt-backup-old", ago(hours(24 * 368))}}}); },
                      {"nolt-backup-old"}},
        RetentionCase{"without_a_time_kept_and_taking_no_place",
                      [] {
                        // If the two untimed files took places among the newest 20, series entries
                        // would be pushed past it; only the old one going shows they take none.
                        return joined({{{"corvane-backup-undated", std::nullopt},
                                        {"corvane-backup-unreadable", "last tuesday"}},
                                       series(21, hours(1)), {{"corvane-backup-old", ago(hours(24 * 370))}}});
                      },
                      {"corvane-backup-old"}},
        // Past the range of nanosecond clocks, still the newest.
        RetentionCase{"dated_after_2262_is_the_newest",
                      [] {
                        return joined({series(20, hours(1)),
                                       {{"corvane-backup-far", "2262-04-11T23:47:17Z"},
                                        {"corvane-backup-old", ago(hours(24 * 400))}}});
                      },
                      {"corvane-backup-old"}},
        // 30 and 31 days before 6 Dec are 6 and 5 Nov: the young first of 6
        // Nov does not take November, so 5 Nov is its first by month.
        RetentionCase{"month_shared_by_young_and_old",
                      [] {
                        return joined({series(20, hours(1)),
                                       {{"corvane-backup-nov6", ago(hours(24 * 30))},
                                        {"corvane-backup-nov5", ago(hours(24 * 31))},
                                        {"corvane-backup-nov4", ago(hours(24 * 32))}}});
                      },
                      {"corvane-backup-nov4"}},
        RetentionCase{"one_a_month_after_31_days",
                      [] { return joined({series(20, hours(1)), series(12, hours(24 * 7), hours(24 * 40), "w")}); },
                      // weekly from 27 Oct back to 11 Aug: the first met of each month stays.
                      names("w", {1, 2, 3, 5, 6, 7, 8, 10, 11})},
        // Clocks disagree: 23 backups stamped ahead of now. Past the 20
        // newest they count as young, one a day, then the month's first.
        RetentionCase{"made_in_the_future_counts_as_young",
                      [] {
                        std::vector<Listed> ahead;
                        for (int i = 0; i < 23; ++i) {
                          // f0 is stamped 48 hours ahead and f22 is stamped 26 hours ahead; f0 to
                          // f19 fill the newest 20.
                          ahead.push_back({"corvane-backup-f" + std::to_string(i), rfc3339_utc(kNow + hours(48 - i))});
                        }
                        return ahead;
                      },
                      names("f", {22})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
