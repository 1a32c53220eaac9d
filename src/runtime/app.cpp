#include "runtime/app.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

namespace corvane {

void App::manage(std::unique_ptr<AppState> state) {
  std::call_once(managed_, [&] { state_ = std::move(state); });
}

App::~App() { (void)quit(); }

bool App::quit() { return !state_ || state_->background.stop(kQuitWait); }

AppState& App::state() {
  if (!state_) throw std::logic_error("application state used before setup");
  return *state_;
}

int quit_app(App& app, int code) {
  if (app.quit()) return code;
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);  // the C streams too: _Exit flushes nothing
  std::_Exit(code);
}

}  // namespace corvane
