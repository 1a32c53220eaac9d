#include "support/dispatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

#include "runtime/dispatcher.h"

namespace corvane::testing {

Answer call_command_from(std::span<const Command> table, App& app, std::string_view name, nlohmann::json args) {
  auto answer = std::make_shared<std::promise<Answer>>();
  auto future = answer->get_future();
  auto calls = std::make_shared<std::atomic<int>>(0);
  const std::string command(name);
  bool handled = dispatch_command_from(table, app, name, std::move(args), [answer, calls, command](Answer result) {
    if (calls->fetch_add(1) == 0) {
      answer->set_value(std::move(result));
    } else {
      ADD_FAILURE() << command << " answered more than once";
    }
  });
  if (!handled) return std::unexpected(command_not_found_text(name));
  return future.get();
}

Answer call_command(App& app, std::string_view name, nlohmann::json args) {
  return call_command_from(command_table(), app, name, std::move(args));
}

}  // namespace corvane::testing
