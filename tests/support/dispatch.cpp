#include "support/dispatch.h"

#include <future>
#include <memory>

#include "lib/dispatcher.h"

namespace corvane::testing {

Answer call_command(App& app, std::string_view name, nlohmann::json args) {
  auto answer = std::make_shared<std::promise<Answer>>();
  auto future = answer->get_future();
  auto calls = std::make_shared<std::atomic<int>>(0);
  bool handled = dispatch_command(app, name, std::move(args), [answer, calls](Answer result) {
    if (calls->fetch_add(1) == 0) answer->set_value(std::move(result));
  });
  if (!handled) return std::unexpected(command_not_found_text(name));
  return future.get();
}

}  // namespace corvane::testing
