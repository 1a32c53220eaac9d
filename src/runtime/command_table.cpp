// The command table: every command the page can call, gathered from the
// areas that define them. Adding an area's commands is one line here.
#include <vector>

#include "backup/drive_commands.h"
#include "backup/restore.h"
#include "documents/document_store.h"
#include "ledger/sql_commands.h"
#include "providers/market_commands.h"
#include "runtime/dispatcher.h"
#include "sheets/sheet_commands.h"
#include "vault/vault_commands.h"
#include "vault/vault_set_aside.h"
#include "vault/vault_status.h"

namespace corvane {

namespace {
std::vector<Command> build_command_table() {
  std::vector<Command> table;
  auto add = [&table](std::vector<Command> commands) {
    for (Command& command : commands) table.push_back(std::move(command));
  };
  add(vault_status_commands());
  add(vault_commands());
  add(sql_commands());
  add(market_commands());
  add(document_commands());
  add(backup_commands());
  add(drive_commands());
  add(vault_set_aside_commands());
  add(sheet_commands());
  return table;
}
}  // namespace

std::span<const Command> command_table() {
  static const std::vector<Command> table = build_command_table();
  return table;
}

}  // namespace corvane
