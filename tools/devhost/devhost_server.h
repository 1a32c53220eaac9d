// DevhostServer: the development and test host's HTTP side, on 127.0.0.1
// only. Every route but the page's files needs `Authorization: Bearer TOKEN`
// and answers 401 (doing nothing) without it.
//
//   POST /ipc                  {"cmd": NAME, "args": {...}} -> 200 {"ok": VALUE} | {"error": TEXT}
//   POST /dialog               the bridge's file dialogs -> {"ok": path | null} from the DialogQueue
//   POST /test/dialog-answers  {"answers": [path | null, ...]} queued in order -> {"ok": queued count}
//   GET  /test/opened          {"ok": [every path or URL given to the opener, in order]}
//   GET  /__corvane/bridge.js?token=TOKEN   the bridge script, with the token in it
//   GET  any other path        the page (index.html for a path that is not a file): the embedded
//                              one, or the files of `page_dir` when one is given; index.html
//                              asked for with ?token=TOKEN also loads the bridge script
//
// Every answer carries the page's content security policy.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>

#include "dialog_queue.h"
#include "recording_opener.h"
#include "runtime/app.h"

namespace httplib {
class Server;
}

namespace corvane::devhost {

class DevhostServer {
 public:
  // `app` must be set up already; all three must outlive the server. An empty
  // `page_dir` serves the embedded page.
  DevhostServer(App& app, std::string token, DialogQueue& dialogs, const RecordingOpener& opener,
                std::filesystem::path page_dir = {});
  DevhostServer(const DevhostServer&) = delete;
  DevhostServer& operator=(const DevhostServer&) = delete;
  ~DevhostServer();

  // Binds 127.0.0.1:`port` (0: any free port) and answers the bound port.
  [[nodiscard]] std::expected<std::uint16_t, std::string> bind(std::uint16_t port);
  // Serves until stop(); REQUIRES: bind() succeeded.
  void serve();
  void stop();

 private:
  void add_routes();

  App& app_;
  const std::string token_;
  DialogQueue& dialogs_;
  const RecordingOpener& opener_;
  const std::filesystem::path page_dir_;
  std::unique_ptr<httplib::Server> server_;
};

// 32 random bytes as 64 hexadecimal digits.
[[nodiscard]] std::string random_token();

}  // namespace corvane::devhost
