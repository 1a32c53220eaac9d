// Start-up: preparing the data folder and registering the application state.
//
// The data folder may be brought in from the former edition: its folder (the
// sibling named by the former edition's identifier) is copied in while the
// data folder has never held a ledger. The marker file .nolt-migration-done
// records that it has; once written, nothing is copied again. The former
// folder is only ever read.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "runtime/app.h"

namespace corvane {

// Runs once, on the main thread, before any command is handled. In order:
// sets the process's file-creation mask to 077, so that every file the app
// writes from then on is 0600 and every folder 0700; creates `data_dir` with its missing parents (an error ends start-up with
// the system's text); finishes any ledger move a killed process left half
// done (finish_recorded_moves) and, once none is left, removes the staging
// folders of unfinished restores and the .part files of unfinished archives;
// removes the decrypted document copies a previous run left in tmp; copies the former edition's folder in when the data folder has
// no marker and no ledger and the former folder has a ledger (a failed copy
// writes "Couldn't copy your Nolt data: <error>" as one line to standard error
// and start-up goes on with what was copied); writes the empty marker when the
// data folder now holds a ledger (a failed write is ignored); renames nolt.db
// and then nolt.json to their Corvane names where the new name is free (the
// first failed rename writes its error as one line to standard error and skips
// the other); registers a fresh AppState for `data_dir` with `app`, unless
// one is registered already; and starts the automatic Drive backup task on
// the registered state with the App's platform. That task ends only
// when the App quits after a sleep, so a test that runs this gives the App a
// sleeper that holds its first sleep for good, or the task would outlive the
// test.
[[nodiscard]] std::expected<void, std::string> setup_app(App& app, const std::filesystem::path& data_dir);

// `folder` holds both corvane.db and corvane.json, or else both nolt.db and
// nolt.json (links followed; an unreadable entry counts as absent).
bool has_any_ledger(const std::filesystem::path& folder);

// Copies the tree under `from` into `to` (created with missing parents),
// skipping every entry named tmp at any depth. Every folder it creates is
// 0700 and every file it writes 0600 from the start, whatever the source's
// modes and the file-creation mask. Folders are recursed into
// (a link is never followed to decide that); anything else is copied as a
// file, replacing a file of that name, so a link to a file brings its content
// and a link to a folder ends the copy with an error. The first error ends
// the whole copy and is answered; what was copied stays.
[[nodiscard]] std::expected<void, std::string> copy_dir_recursive(const std::filesystem::path& from,
                                                                const std::filesystem::path& to);

}  // namespace corvane
