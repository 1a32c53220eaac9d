// App: the application handle every command call carries. It owns the
// platform seams and, once setup_app has run, the managed AppState.
#pragma once

#include <memory>
#include <mutex>

#include "runtime/platform.h"
#include "state/app_state.h"

namespace corvane {

class App {
 public:
  explicit App(Platform platform) : platform_(std::move(platform)) {}
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Platform& platform() { return platform_; }

  // Registers `state` as the managed state. When one is registered already the
  // new one is dropped and the registered one stays.
  void manage(std::unique_ptr<AppState> state);

  // REQUIRES: manage() was called (setup_app has run). No IPC call is handled
  // before that.
  AppState& state();

 private:
  Platform platform_;
  std::once_flag managed_;
  std::unique_ptr<AppState> state_;  // written once, under managed_
};

}  // namespace corvane
