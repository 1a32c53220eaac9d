/*
 * Looks up an Endpoints member by its name through a fixed table, so one service's URL can be
 * replaced by name.
 */
#include "net/endpoints.h"

#include <utility>

namespace corvane {

std::string* Endpoints::find(std::string_view name) {
  // Rebuilt on each call because the pointers belong to this instance.
  std::pair<std::string_view, std::string*> fields[] = {
      {"chart", &chart},
      {"search", &search},
      {"fx_rates", &fx_rates},
      {"amfi_primary", &amfi_primary},
      {"amfi_secondary", &amfi_secondary},
      {"mf_history", &mf_history},
      {"nse_archives", &nse_archives},
      {"google_auth", &google_auth},
      {"google_token", &google_token},
      {"google_revoke", &google_revoke},
      {"drive_api", &drive_api},
      {"drive_upload", &drive_upload},
  };
  for (auto& [field_name, field] : fields) {
    // Exact, case-sensitive match: "Chart" finds nothing.
    if (field_name == name) return field;
  }
  return nullptr;
}

}  // namespace corvane
