// How long the last answer to a statement was. The page asks the same large
// reads again and again (the family's transactions on every load); an answer
// that makes room for itself at once is written without copying what it has
// so far each time it outgrows its buffer, and on fresh memory pages those
// copies cost as much as the writing.
#pragma once

#include <cstddef>
#include <string_view>

namespace corvane {

// The room to make for an answer to `sql`: a little more than its last large
// answer, else 0.
[[nodiscard]] std::size_t expected_answer_size(std::string_view sql);

// Remembers the answer's size when it was large enough to matter.
void remember_answer_size(std::string_view sql, std::size_t size);

}  // namespace corvane
