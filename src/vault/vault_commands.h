// The vault's daily life: create a ledger, unlock it with the password,
// recover it with the recovery key (setting a new password), change the
// password, lock it.
//
// Every command answers JSON on success and one text on failure; a wrong
// secret and a damaged vault file answer the same sentence. All but
// vault_lock do their work on the blocking pool.
#pragma once

#include <string>
#include <vector>

#include "crypto/kdf.h"
#include "runtime/command.h"

namespace corvane {

inline constexpr const char* kLedgerExistsText = "A ledger already exists on this device";
inline constexpr const char* kWrongPasswordText = "Wrong password";
inline constexpr const char* kWrongRecoveryKeyText = "That recovery key doesn't match this ledger";
inline constexpr const char* kWrongCurrentPasswordText = "Current password is wrong";

// Answers the recovery key text, which is shown once and kept nowhere else.
// Refused with kLedgerExistsText when any trace of a ledger is present
// (ledger_trace_present), so nothing is ever written over, then by the
// password rule; the vault file is
// written before the new ledger is opened (and stays if opening fails).
Answer vault_create(CommandContext& context, std::string password);

// vault_create's body with the key derivation parameters given; vault_create
// passes kNewVaultKdf. Tests that need many ledgers pass cheaper ones.
Answer create_vault_with_kdf(CommandContext& context, const std::string& password, const KdfParams& kdf);

// Answers null. Any failure to unseal with the password: "Wrong password".
// The first unlock after a restore may answer check_restored_ledger's texts
// (restore_note.h), as may vault_recover.
Answer vault_unlock(CommandContext& context, std::string password);

// Reseals the ledger key under the new password (the recovery key keeps
// working) and unlocks. Answers null.
Answer vault_recover(CommandContext& context, std::string recovery_key, std::string new_password);

// Reseals the ledger key under the new password; the ledger stays as it was,
// open or locked. Answers null.
Answer vault_change_password(CommandContext& context, std::string old_password, std::string new_password);

// Stops the page's statements (stop_page_statements), runs the last Drive
// backup when one is due, then lock_ledger. Answers null; never fails.
Answer vault_lock(CommandContext& context);

std::vector<Command> vault_commands();

}  // namespace corvane
