#include "vault/vault_commands.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "backup/restore_note.h"
#include "crypto/ledger_key.h"
#include "crypto/new_vault.h"
#include "crypto/recovery_key.h"
#include "crypto/vault_file.h"
#include "crypto/wiped_on_exit.h"
#include "documents/orphaned_blobs.h"
#include "ledger/open_ledger.h"
#include "runtime/data_folder.h"
#include "runtime/runtime.h"
#include "util/private_file.h"
#include "util/rfc3339_time.h"
#include "vault/lock_drive_backup.h"
#include "vault/lock_ledger.h"
#include "vault/password_rule.h"

namespace corvane {

namespace {

using Done = std::expected<void, std::string>;

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Answer null_or(const Done& done) {
  if (!done) return std::unexpected(done.error());
  return nlohmann::ordered_json(nullptr);
}

// Unseals the ledger key with the password or the recovery key; every
// failure is the caller's one sentence.
std::expected<SecretBytes, std::string> unwrap_with_password(const Meta& meta, std::string_view password,
                                                           const char* failure_text) {
  auto key = unwrap_ledger_key(meta.pw_salt, meta.pw_wrapped, bytes_of(password), meta.kdf);
  if (!key) return std::unexpected(std::string(failure_text));
  return key;
}

// Seals the ledger key under `new_password` with a new salt and the file's
// own parameters, and writes the record with only pw_salt and pw_wrapped
// replaced.
Done replace_password(const std::filesystem::path& data_dir, Meta meta, const SecretBytes& ledger_key,
                      std::string_view new_password) {
  auto wrapped = wrap_ledger_key(ledger_key, bytes_of(new_password), meta.kdf);
  if (!wrapped) return std::unexpected(wrapped.error());
  meta.pw_salt = std::move(wrapped->salt);
  meta.pw_wrapped = std::move(wrapped->sealed);
  return write_meta(data_dir, meta);
}

// Once the ledger is open its rows say which blobs are documents; a store
// killed before its row was written left the others. A restored ledger is
// proved before its first open (restore_note.h).
Done open_ledger_and_tidy(AppState& state, const Clock& clock, const SecretBytes& key) {
  if (auto readable = check_restored_ledger(state, clock, key); !readable) return readable;
  if (auto opened = open_ledger(state, key); !opened) return opened;
  settle_restored_ledger(state);
  remove_orphaned_blobs(state);
  return {};
}

}  // namespace

Answer create_vault_with_kdf(CommandContext& context, const std::string& password, const KdfParams& kdf) {
  AppState& state = context.state;
  return run_blocking([&]() -> Answer {
    // Any trace refuses, not only a whole ledger: a folder split by a failed
    // move still holds the only copy of its sealed keys or its database.
    if (ledger_trace_present(state.data_dir)) return std::unexpected(std::string(kLedgerExistsText));
    if (!meets_password_rule(password)) return std::unexpected(std::string(kPasswordTooShortText));
    if (auto created = create_private_dirs(state.data_dir); !created) return std::unexpected(created.error());
    auto vault = make_new_vault(bytes_of(password), kdf, rfc3339_utc(context.platform.clock.now()));
    if (!vault) return std::unexpected(vault.error());
    if (auto written = write_meta(state.data_dir, vault->meta); !written) return std::unexpected(written.error());
    if (auto opened = open_ledger_and_tidy(state, context.platform.clock, vault->ledger_key); !opened) {
      return std::unexpected(opened.error());
    }
    return nlohmann::ordered_json(vault->recovery_key);
  });
}

Answer vault_create(CommandContext& context, std::string password) {
  const WipedOnExit wiped(password);
  return create_vault_with_kdf(context, password, kNewVaultKdf);
}

Answer vault_unlock(CommandContext& context, std::string password) {
  const WipedOnExit wiped(password);
  AppState& state = context.state;
  return run_blocking([&]() -> Answer {
    auto meta = read_meta(state.data_dir);
    if (!meta) return std::unexpected(meta.error());
    auto key = unwrap_with_password(*meta, password, kWrongPasswordText);
    if (!key) return std::unexpected(key.error());
    return null_or(open_ledger_and_tidy(state, context.platform.clock, *key));
  });
}

Answer vault_recover(CommandContext& context, std::string recovery_key, std::string new_password) {
  const WipedOnExit wiped_key(recovery_key);
  const WipedOnExit wiped_password(new_password);
  AppState& state = context.state;
  return run_blocking([&]() -> Answer {
    if (!meets_password_rule(new_password)) return std::unexpected(std::string(kPasswordTooShortText));
    auto meta = read_meta(state.data_dir);
    if (!meta) return std::unexpected(meta.error());
    SecretBytes recovery_secret = normalize_recovery_key(recovery_key);
    auto key = unwrap_ledger_key(meta->rc_salt, meta->rc_wrapped, recovery_secret.view(), meta->kdf);
    if (!key) return std::unexpected(std::string(kWrongRecoveryKeyText));
    if (auto replaced = replace_password(state.data_dir, *meta, *key, new_password); !replaced) {
      return std::unexpected(replaced.error());
    }
    return null_or(open_ledger_and_tidy(state, context.platform.clock, *key));
  });
}

Answer vault_change_password(CommandContext& context, std::string old_password, std::string new_password) {
  const WipedOnExit wiped_old(old_password);
  const WipedOnExit wiped_new(new_password);
  AppState& state = context.state;
  return run_blocking([&]() -> Answer {
    if (!meets_password_rule(new_password)) return std::unexpected(std::string(kPasswordTooShortText));
    auto meta = read_meta(state.data_dir);
    if (!meta) return std::unexpected(meta.error());
    auto key = unwrap_with_password(*meta, old_password, kWrongCurrentPasswordText);
    if (!key) return std::unexpected(key.error());
    return null_or(replace_password(state.data_dir, *meta, *key, new_password));
  });
}

Answer vault_lock(CommandContext& context) {
  // First, so that a statement of the page's that would never end holds up
  // neither the last backup nor the lock.
  stop_page_statements(context.state);
  drive_backup_before_lock(context);
  lock_ledger(context.state);
  return nlohmann::ordered_json(nullptr);
}

std::vector<Command> vault_commands() {
  return {
      make_command("vault_create", {"password"}, vault_create),
      make_command("vault_unlock", {"password"}, vault_unlock),
      make_command("vault_recover", {"recoveryKey", "newPassword"}, vault_recover),
      make_command("vault_change_password", {"oldPassword", "newPassword"}, vault_change_password),
      make_command("vault_lock", {}, vault_lock),
  };
}

}  // namespace corvane
