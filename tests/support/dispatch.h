// call_command: runs one command through the dispatcher, as the page would,
// and waits for its single answer.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lib/app.h"
#include "lib/command.h"

namespace corvane::testing {

// Answers the command's answer, or "Command <name> not found" when the
// dispatcher declines the name.
Answer call_command(App& app, std::string_view name, nlohmann::json args = nlohmann::json::object());

}  // namespace corvane::testing
