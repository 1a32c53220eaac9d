#include "sheets/sheet_commands.h"

#include "runtime/runtime.h"
#include "sheets/sheet_rows.h"

namespace corvane {

Answer sheet_rows(CommandContext&, std::vector<std::uint8_t> bytes) {
  return run_blocking([bytes = std::move(bytes)]() -> Answer {
    auto rows = read_sheet_rows(bytes);
    if (!rows) return std::unexpected(rows.error());
    nlohmann::ordered_json answer = nlohmann::ordered_json::array();
    for (auto& row : *rows) {
      nlohmann::ordered_json& texts = answer.emplace_back(nlohmann::ordered_json::array());
      for (std::string& text : row) texts.emplace_back(std::move(text));
    }
    return answer;
  });
}

std::vector<Command> sheet_commands() { return {make_command("sheet_rows", {"bytes"}, sheet_rows)}; }

}  // namespace corvane
