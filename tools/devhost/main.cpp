// corvane-devhost: the page and the native commands over HTTP on 127.0.0.1,
// for development in a browser and for the browser tests. Never shipped with
// the app. See README.md.
#include <sodium.h>

#include <iostream>
#include <span>

#include "devhost_options.h"
#include "devhost_server.h"
#include "runtime/setup_app.h"
#include "util/allocator_limits.h"

using namespace corvane;

int main(int argc, char** argv) {
  limit_allocator_growth();
  auto options = devhost::read_devhost_options(std::span<const char* const>(argv + 1, argc - 1));
  if (!options) {
    std::cerr << options.error() << '\n' << devhost::kDevhostUsage << '\n';
    return 2;
  }
  if (sodium_init() < 0) {
    std::cerr << "libsodium could not start\n";
    return 1;
  }

  SystemClock clock;
  ThreadSleeper sleeper;
  devhost::RecordingOpener opener;
  devhost::DialogQueue dialogs;
  App app(Platform{options->endpoints, clock, sleeper, opener});
  if (auto ready = setup_app(app, options->data_dir); !ready) {
    std::cerr << "failed to set up the app: " << ready.error() << '\n';
    return 1;
  }

  const std::string token = devhost::random_token();
  devhost::DevhostServer server(app, token, dialogs, opener, options->page_dir);
  auto port = server.bind(options->port);
  if (!port) {
    std::cerr << port.error() << '\n';
    return 1;
  }
  std::cout << "corvane-devhost listening on http://127.0.0.1:" << *port << "/?token=" << token << std::endl;
  server.serve();
  return quit_app(app, 0);
}
