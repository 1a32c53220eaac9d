/*
 * Two commands that move a whole ledger out of the data folder into a newly made folder under
 * backups, each running on the blocking pool and answering that folder's path as text. Start over
 * asks only that a ledger exists; reset first proves the password against the vault file, then
 * writes a safety archive into the new folder, and only then moves the ledger.
 */
#include "vault/vault_set_aside.h"

#include <cstdint>
#include <span>

#include <sodium.h>

#include "backup/backup_archive.h"
#include "backup/set_aside.h"
#include "crypto/ledger_key.h"
#include "crypto/vault_file.h"
#include "runtime/data_folder.h"
#include "runtime/runtime.h"
#include "util/text.h"

namespace corvane {

Answer vault_start_over(CommandContext& context) {
  AppState& state = context.state;
  const Clock& clock = context.platform.clock;
  return run_blocking([&state, &clock]() -> Answer {
    // Checked before any folder is made, so a data folder with no ledger gets no empty set-aside
    // folder.
    if (!ledger_exists(state.data_dir)) {
      return std::unexpected(std::string("There's no ledger on this device to set aside"));
    }
    auto folder = make_setaside_dir(state.data_dir, "locked-ledger", clock);
    if (!folder) return std::unexpected(folder.error());
    if (auto moved = set_aside_ledger(state, *folder); !moved) return std::unexpected(moved.error());
    return lossy_utf8(folder->string());
  });
}

Answer vault_reset(CommandContext& context, std::string password) {
  AppState& state = context.state;
  const Clock& clock = context.platform.clock;
  return run_blocking([&state, &clock, password = std::move(password)]() mutable -> Answer {
    auto meta = read_meta(state.data_dir);
    if (!meta) return std::unexpected(meta.error());
    {
      SecretBytes secret(std::span(reinterpret_cast<const std::uint8_t*>(password.data()), password.size()));
      // The password's bytes are zeroed as soon as SecretBytes is built from them, before the slow
      // key derivation.
      sodium_memzero(password.data(), password.size());
      auto proof = unwrap_ledger_key(meta->pw_salt, meta->pw_wrapped, secret.view(), meta->kdf);
      if (!proof) return std::unexpected(std::string("Wrong password"));
      // The key only proves the password; it is wiped as it leaves scope.
    }
    auto folder = make_setaside_dir(state.data_dir, "pre-reset", clock);
    if (!folder) return std::unexpected(folder.error());
    // Written before the move because the archive reads the open ledger; a locked ledger fails
    // here with the ledger still in place.
    auto archive = make_backup_archive(state, clock, *folder / "corvane-backup-before-reset.zip", false);
    if (!archive) return std::unexpected(archive.error());
    if (auto moved = set_aside_ledger(state, *folder); !moved) return std::unexpected(moved.error());
    return lossy_utf8(folder->string());
  });
}

std::vector<Command> vault_set_aside_commands() {
  return {
      make_command("vault_start_over", {}, vault_start_over),
      make_command<std::string>("vault_reset", {"password"}, vault_reset),
  };
}

}  // namespace corvane
