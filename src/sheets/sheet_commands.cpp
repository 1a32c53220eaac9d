#include "sheets/sheet_commands.h"

#include "runtime/runtime.h"
#include "sheets/sheet_rows.h"
#include "util/json_writing.h"

namespace corvane {

Answer sheet_rows(CommandContext&, std::vector<std::uint8_t> bytes) {
  return run_blocking([bytes = std::move(bytes)]() -> Answer {
    auto rows = read_sheet_rows(bytes);
    if (!rows) return std::unexpected(rows.error());
    // Written as text: a tree of a statement's cells would be built only to
    // be written out.
    std::string answer = "[";
    for (const auto& row : *rows) {
      answer += answer.size() == 1 ? "[" : ",[";
      for (std::size_t column = 0; column < row.size(); ++column) {
        if (column > 0) answer += ',';
        append_json_string(answer, row[column]);
      }
      answer += ']';
    }
    answer += ']';
    return JsonText(std::move(answer));
  });
}

std::vector<Command> sheet_commands() { return {make_command("sheet_rows", {"bytes"}, sheet_rows)}; }

}  // namespace corvane
