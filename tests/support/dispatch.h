// call_command: runs one command through the dispatcher, as the page would,
// and waits for its single answer.
#pragma once

#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/app.h"
#include "runtime/command.h"

namespace corvane::testing {

// A command's answer as the page reads it: the value, parsed when the
// command wrote it as text, or the error text.
using Reply = std::expected<nlohmann::ordered_json, std::string>;

// The answer as a reply; fails the test when written text is not JSON.
Reply reply_of(Answer answer);

// Answers the command's answer, or "Command <name> not found" when the
// dispatcher declines the name. Fails the test when the call is answered more
// than once.
Reply call_command(App& app, std::string_view name, nlohmann::json args = nlohmann::json::object());

// The command's answer as it leaves the dispatcher (text left as written).
Answer answer_of_command(App& app, std::string_view name, nlohmann::json args = nlohmann::json::object());

// The same over a table of the test's own commands.
Reply call_command_from(std::span<const Command> table, App& app, std::string_view name,
                        nlohmann::json args = nlohmann::json::object());

}  // namespace corvane::testing
