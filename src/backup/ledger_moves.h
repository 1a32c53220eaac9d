// Moving a ledger's files as one step, so that a process killed at any
// moment leaves either none of the moves made or, once the app starts
// again, all of them.
//
// Invariants, in the order the step keeps them:
//   1. The record of every planned move (data folder/.ledger-moves) is
//      flushed to disk, file and folder, before the first rename.
//   2. Each rename refuses to replace an existing target.
//   3. The folders the renames touched are flushed before the record goes.
//   4. Start-up finishes the moves of any record it finds (a move is done
//      when its source is gone and its target is there) before anything
//      else reads the data folder, then removes the record.
// The renames stay inside the data folder, so every one is atomic.
#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace corvane {

// One rename; both paths lie inside the data folder.
struct LedgerMove {
  std::filesystem::path from;
  std::filesystem::path to;
};

// Makes `moves` in order, as one step. A target that already exists is
// refused before anything moves (the system's "File exists" text). A rename
// that fails part way undoes the ones made, so the caller finds every item
// where it was, and answers the system's text. Errors writing the record
// answer their text with nothing moved.
[[nodiscard]] std::expected<void, std::string> make_moves_as_one(const std::filesystem::path& data_dir,
                                                                 std::span<const LedgerMove> moves);

// Start-up: finishes the moves a record left by a killed process names, then
// removes the record; true when no record is left. A move that cannot be
// finished is written as one line to standard error and the record is kept
// for the next start (false), so that nothing it names is tidied away.
bool finish_recorded_moves(const std::filesystem::path& data_dir);

// Fault injection for the crash tests: called with 0 once the record is on
// disk, then with the count of renames made after each one. A hook that
// throws stops the step there, as a killed process would. Empty in the app.
// rename(2) that fails with EEXIST instead of replacing an existing target.
[[nodiscard]] std::expected<void, std::string> rename_no_replace(const std::filesystem::path& from,
                                                                 const std::filesystem::path& to);

void set_ledger_move_hook_for_tests(std::function<void(std::size_t)> hook);

}  // namespace corvane
