// dispatch_command: hands one call from the page to its command.
//
// Names are matched exactly (case-sensitive) against the command table. A
// name that is not in it is declined (answer false, `respond` never called)
// and the caller answers "Command <name> not found". Otherwise the call is
// answered through `respond` exactly once: inline commands on a thread of
// their own, every other command as a task on the worker pool. `respond` may
// be called on any thread.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/app.h"
#include "runtime/command.h"

namespace corvane {

using Responder = std::function<void(Answer)>;

[[nodiscard]] bool dispatch_command(App& app, std::string_view name, nlohmann::json args, Responder respond);

// The same over `table` instead of the command table (tests dispatch
// commands of their own). `table` must outlive every call it answers.
[[nodiscard]] bool dispatch_command_from(std::span<const Command> table, App& app, std::string_view name,
                                         nlohmann::json args, Responder respond);

// Every command the native side answers.
std::span<const Command> command_table();

// Whether the command `command` of the command table takes its argument
// `key` as a list of bytes.
[[nodiscard]] bool is_byte_list_argument(std::string_view command, std::string_view key);

// The text the bridge answers for a declined name.
std::string command_not_found_text(std::string_view name);

}  // namespace corvane
