// Runs work on a thread of its own with a stack of a chosen size, and waits
// for it. std::thread cannot choose its stack size.
#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <string>

namespace corvane {

inline constexpr std::size_t kConfigStackBytes = 8 * 1024 * 1024;

// Answers the error text when the thread could not be started. An exception
// escaping `work` ends the program, as it would on the calling thread.
[[nodiscard]] std::expected<void, std::string> run_with_stack(std::size_t stack_bytes, std::function<void()> work);

}  // namespace corvane
