// call_command: runs one command through the dispatcher, as the page would,
// and waits for its single answer.
#pragma once

#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/app.h"
#include "runtime/command.h"

namespace corvane::testing {

// Answers the command's answer, or "Command <name> not found" when the
// dispatcher declines the name. Fails the test when the call is answered more
// than once.
Answer call_command(App& app, std::string_view name, nlohmann::json args = nlohmann::json::object());

// The same over a table of the test's own commands.
Answer call_command_from(std::span<const Command> table, App& app, std::string_view name,
                         nlohmann::json args = nlohmann::json::object());

}  // namespace corvane::testing
