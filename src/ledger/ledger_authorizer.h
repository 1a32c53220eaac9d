// What a statement on the open ledger may do. Every statement the app sends
// stays inside corvane.db's tables; nothing that reaches another file
// (ATTACH, an export), changes the key or the cipher, loads code or writes
// the schema table by hand is ever compiled, so a script in the page cannot
// do it either.
#pragma once

#include <optional>
#include <string>

namespace corvane {

// The sentence answered for an action the ledger refuses, or none when the
// action may run. `action` and the two texts are those SQLite hands an
// authorizer (a pragma's name and argument, a function's name, ...).
// Refused: ATTACH and DETACH; every pragma but reading user_version and
// those that only report on the ledger's own schema (table_info,
// integrity_check, ...); the functions sqlcipher_export and load_extension.
[[nodiscard]] std::optional<std::string> ledger_refusal(int action, const char* first, const char* second);

}  // namespace corvane
