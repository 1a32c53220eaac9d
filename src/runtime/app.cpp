#include "runtime/app.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "backup/backup_archive.h"
#include "documents/document_copies.h"

namespace corvane {

void App::manage(std::unique_ptr<AppState> state) {
  std::call_once(managed_, [&] { state_ = std::move(state); });
}

App::~App() { (void)quit(); }

std::optional<std::string> App::quit_question() const {
  if (state_ && file_backups_saving() > 0) return std::string(kQuitDuringBackup);
  return std::nullopt;
}

bool App::quit() {
  if (!state_) return true;
  // A statement that would never end must not hold up the tasks' end, nor
  // the process's.
  state_->stops.page = true;
  state_->stops.all = true;
  const bool stopped = state_->background.stop(kQuitWait);
  remove_document_copies(state_->data_dir);
  return stopped;
}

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
