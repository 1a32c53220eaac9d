// The desktop app. Its only command-line flag is --automation, for the
// WebDriver tests.
#include <iostream>
#include <span>

#include "shell/launch_options.h"
#include "shell/run.h"
#include "util/allocator_limits.h"

int main(int argc, char** argv) {
  corvane::limit_allocator_growth();
  auto options = corvane::read_launch_options(std::span<const char* const>(argv + 1, argc - 1));
  if (!options) {
    std::cerr << options.error() << '\n';
    return 2;
  }
  return corvane::run(*options);
}
