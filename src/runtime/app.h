// App: the application handle every command call carries. It owns the
// platform seams and, once setup_app has run, the managed AppState.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "runtime/platform.h"
#include "state/app_state.h"

namespace corvane {

// How long quitting waits for the background tasks: a cancelled Drive run
// ends within a second or two, but the archive it may be building cannot be
// interrupted.
inline constexpr std::chrono::seconds kQuitWait{10};

inline constexpr const char* kQuitDuringBackup = "A backup is being saved. Quit anyway?";

class App {
 public:
  explicit App(Platform platform) : platform_(std::move(platform)) {}
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  // Quits first, so that no background task outlives what it uses.
  ~App();

  Platform& platform() { return platform_; }

  // Registers `state` as the managed state. When one is registered already the
  // new one is dropped and the registered one stays.
  void manage(std::unique_ptr<AppState> state);

  // REQUIRES: manage() was called (setup_app has run). No IPC call is handled
  // before that.
  AppState& state();

  // What to ask the user before quitting, because quitting now would lose
  // work (kQuitDuringBackup while a backup to a file is being written), or
  // nothing. Any thread.
  [[nodiscard]] std::optional<std::string> quit_question() const;

  // Stops every statement on the ledger where it stands (AppState.stops), and
  // the background tasks of the managed state (BackgroundTasks::stop), and
  // waits up to kQuitWait for them, then removes the decrypted document
  // copies as locking does. Answers false when a task was still running
  // then. Without a managed state there is nothing to stop.
  [[nodiscard]] bool quit();

 private:
  Platform platform_;
  std::once_flag managed_;
  std::unique_ptr<AppState> state_;  // written once, under managed_
};

// The end of a program that ran `app`: quits it and answers `code`. When a
// task was still running at the limit it may be inside anything the static
// destructors would tear down, so the process then ends at once with `code`
// (the standard streams flushed) instead of returning. What the task was
// writing is left as a killed process leaves it, which start-up tidies.
int quit_app(App& app, int code);

}  // namespace corvane
