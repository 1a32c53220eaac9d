/*
 * Reports whether a data folder holds both the vault and ledger files; a filesystem error counts
 * as absent instead of throwing.
 */
#include "lib/data_folder.h"

#include <system_error>

namespace corvane {

bool ledger_exists(const std::filesystem::path& data_dir) {
  std::error_code error;
  return std::filesystem::exists(vault_path(data_dir), error) && std::filesystem::exists(ledger_path(data_dir), error);
}

}  // namespace corvane
