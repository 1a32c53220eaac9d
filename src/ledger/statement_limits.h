// The bounds on what one of the page's statements may take. The app's own
// reads stay far below both: at 60,000 transactions the largest answer is one
// of the four parts of the transactions, 3.4 MB, stepped in about 60 ms.
#pragma once

#include <chrono>
#include <cstddef>

namespace corvane {

// How long one command's statements may run. Kept below the busy time-out, so
// that a read held to its limit cannot make a write wait until it gives up.
inline constexpr std::chrono::milliseconds kPageStatementTime{4000};
inline constexpr const char* kPageStatementTooLongText =
    "This took the ledger more than 4 seconds, so it was stopped; nothing was changed.";

// The largest answer a read sends, and the largest value a statement may
// make or store.
inline constexpr std::size_t kLargestAnswerBytes = std::size_t{64} << 20;
inline constexpr const char* kAnswerTooLargeText =
    "This read's answer is larger than 64 MB, more than the ledger sends at once.";
inline constexpr const char* kValueTooLargeText = "A value larger than 64 MB is more than the ledger holds.";

}  // namespace corvane
