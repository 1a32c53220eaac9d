/*
 * Turns the Drive operations into page commands. Each handler calls one operation and turns its
 * expected result into an Answer: JSON null for operations that give nothing back, and error text
 * passed through unchanged. drive_commands registers the handlers by name, together with the names
 * of their arguments.
 */
#include "backup/drive_commands.h"

#include "backup/drive_backup_run.h"
#include "backup/drive_files.h"
#include "backup/drive_restore.h"
#include "backup/drive_status.h"
#include "backup/google_sign_in.h"
#include "backup/restore.h"
#include "util/text.h"

namespace corvane {

namespace {

Answer connect(CommandContext& context) {
  if (auto connected = drive_connect(context); !connected) return std::unexpected(connected.error());
  // JSON null tells the page the connection succeeded; there is no data to return.
  return nlohmann::ordered_json(nullptr);
}

Answer disconnect(CommandContext& context) {
  drive_disconnect(context);
  return nlohmann::ordered_json(nullptr);
}

Answer list(CommandContext& context) {
  auto files = list_drive_backups(context);
  if (!files) return std::unexpected(files.error());
  nlohmann::ordered_json answer = nlohmann::ordered_json::array();
  // The answer keeps the listing's order, newest first.
  for (const DriveBackupFile& file : *files) answer.push_back(to_json(file));
  return answer;
}

Answer restore(CommandContext& context, std::string file_id) {
  auto folder = drive_restore(context, file_id);
  if (!folder) return std::unexpected(folder.error());
  // restore_answer shapes the optional folder that the restore gives back.
  return restore_answer(*folder);
}

Answer cancel_restore(CommandContext& context) {
  // This only sets stop flags; each running restore sees its flag and ends with its own error.
  stop_drive_restores(context.state);
  return nlohmann::ordered_json(nullptr);
}

Answer backup(CommandContext& context) {
  auto file_name = run_drive_backup(context);
  if (!file_name) return std::unexpected(file_name.error());
  return *file_name;
}

Answer status(CommandContext& context) { return to_json(read_drive_status(context.state)); }

}  // namespace

std::vector<Command> drive_commands() {
  // drive_restore takes one string argument, read from the page's fileId field.
  return {
      make_command("drive_connect", {}, connect), make_command("drive_disconnect", {}, disconnect),
      make_command("drive_list", {}, list),       make_command<std::string>("drive_restore", {"fileId"}, restore),
      make_command("drive_backup", {}, backup),   make_inline_command("drive_status", status),
      make_inline_command("drive_restore_cancel", cancel_restore),
  };
}

}  // namespace corvane
