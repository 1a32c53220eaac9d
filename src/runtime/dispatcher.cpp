#include "runtime/dispatcher.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>

#include "runtime/runtime.h"

namespace corvane {

namespace {

const Command* find_command(std::span<const Command> table, std::string_view name) {
  for (const Command& command : table) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// A handler that throws has a programming fault; the page still gets exactly
// one answer, worded like a failed blocking closure.
Answer run_guarded(const Command& command, App& app, nlohmann::json&& args) {
  static std::atomic<std::uint64_t> next_id{1};
  std::uint64_t id = next_id.fetch_add(1);
  try {
    CommandContext context{app.state(), app.platform()};
    return command.run(context, std::move(args));
  } catch (...) {
    return std::unexpected(detail::join_failure_text(id, std::current_exception()));
  }
}

}  // namespace

bool is_byte_list_argument(std::string_view command, std::string_view key) {
  const Command* found = find_command(command_table(), command);
  return found != nullptr && std::ranges::find(found->byte_list_keys, key) != found->byte_list_keys.end();
}

std::string command_not_found_text(std::string_view name) { return "Command " + std::string(name) + " not found"; }

bool dispatch_command(App& app, std::string_view name, nlohmann::json args, Responder respond) {
  return dispatch_command_from(command_table(), app, name, std::move(args), std::move(respond));
}

bool dispatch_command_from(std::span<const Command> table, App& app, std::string_view name, nlohmann::json args,
                           Responder respond) {
  const Command* command = find_command(table, name);
  if (command == nullptr) return false;

  auto shared_respond = std::make_shared<Responder>(std::move(respond));
  // Runs once: the arguments are moved on into the command.
  auto job = [command, &app, args = std::move(args), shared_respond]() mutable {
    (*shared_respond)(run_guarded(*command, app, std::move(args)));
  };

  if (command->is_inline) {
    // Inline commands must never wait in the worker queue, and must not block
    // the GTK main thread either: a thread of their own does both.
    try {
      std::thread(job).detach();
    } catch (const std::system_error&) {
      job();
    }
    return true;
  }
  if (!spawn_task(std::move(job))) {
    (*shared_respond)(std::unexpected(std::string("task was cancelled: no thread could be started")));
  }
  return true;
}

}  // namespace corvane
