/*
 * Turns the dispatcher's callback into a blocking result: answer_from hands the dispatcher a
 * callback that fulfils a shared promise and then waits on its future, and reply_of converts that
 * answer into parsed JSON or its error text.
 */
#include "support/dispatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

#include "runtime/dispatcher.h"

namespace corvane::testing {

Reply reply_of(Answer answer) {
  if (!answer) return std::unexpected(std::move(answer.error()));
  // An answer already held as JSON is moved out as is; otherwise it is JSON text, parsed without
  // exceptions so that bad text fails the test here instead of throwing.
  if (auto* value = std::get_if<nlohmann::ordered_json>(&*answer)) return std::move(*value);
  const std::string& text = std::get<JsonText>(*answer).text();
  auto value = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  EXPECT_FALSE(value.is_discarded()) << "the answer's text is not JSON: " << text.substr(0, 200);
  return value;
}

namespace {

Answer answer_from(std::span<const Command> table, App& app, std::string_view name, nlohmann::json args) {
  // The promise and the call counter are shared with the callback so they stay alive however late
  // the dispatcher calls it; only the first call sets the value, because a second set_value would
  // throw.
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
  // A declined name never runs the callback, so returning here avoids waiting forever on the
  // future.
  if (!handled) return std::unexpected(command_not_found_text(name));
  return future.get();
}

}  // namespace

Answer answer_of_command(App& app, std::string_view name, nlohmann::json args) {
  return answer_from(command_table(), app, name, std::move(args));
}

Reply call_command_from(std::span<const Command> table, App& app, std::string_view name, nlohmann::json args) {
  return reply_of(answer_from(table, app, name, std::move(args)));
}

Reply call_command(App& app, std::string_view name, nlohmann::json args) {
  return call_command_from(command_table(), app, name, std::move(args));
}

}  // namespace corvane::testing
