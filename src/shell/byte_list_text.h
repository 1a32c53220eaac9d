// A list of bytes read straight from its JSON text: the page sends a file as
// an array of numbers, and a JSON reader spends a token, a text buffer and a
// number conversion on each of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace corvane {

struct ByteListText {
  std::vector<std::uint8_t> bytes;
  // Where the list's closing ']' stands in the text that was read.
  std::size_t close = 0;
};

// The bytes of `text`, the elements of an array whose '[' is already read,
// when they are plain integers from 0 to 255 (JSON whitespace around them)
// followed by the closing ']'. Anything else, even text that a JSON reader
// would read as the same bytes (-0) or refuse (a trailing comma, 01), gives
// none: the caller reads the text as it always does, and words any error.
[[nodiscard]] std::optional<ByteListText> read_byte_list_text(std::string_view text);

}  // namespace corvane
