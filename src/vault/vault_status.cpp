/*
 * Answers whether a ledger exists, whether it is open and where the data folder is, as one JSON
 * object, reading the unlocked flag once before looking at the files.
 */
#include "vault/vault_status.h"

#include "runtime/data_folder.h"
#include "util/text.h"

namespace corvane {

Answer vault_status(CommandContext& context) {
  AppState& state = context.state;
  const bool unlocked = state.unlocked.load();
  nlohmann::ordered_json status;
  status["exists"] = ledger_exists(state.data_dir);
  status["unlocked"] = unlocked;
  status["data_dir"] = lossy_utf8(state.data_dir.string());
  return status;
}

std::vector<Command> vault_status_commands() { return {make_inline_command("vault_status", vault_status)}; }

}  // namespace corvane
