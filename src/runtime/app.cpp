#include "runtime/app.h"

#include <stdexcept>

namespace corvane {

void App::manage(std::unique_ptr<AppState> state) {
  std::call_once(managed_, [&] { state_ = std::move(state); });
}

AppState& App::state() {
  if (!state_) throw std::logic_error("application state used before setup");
  return *state_;
}

}  // namespace corvane
