#include "ledger/ledger_authorizer.h"

#include <sqlite3.h>

#include <string_view>

namespace corvane {

namespace {

std::string not_allowed(std::string_view what) { return std::string(what) + " is not allowed on the ledger"; }

std::string_view text_or_empty(const char* text) { return text != nullptr ? text : ""; }

bool equals_nocase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0;
}

// Pragmas that only report on the ledger's own schema and pages, whatever
// their argument (a table, an index or a limit).
constexpr std::string_view kReportingPragmas[] = {
    "integrity_check", "quick_check", "table_info",       "table_xinfo",       "index_list",
    "index_info",      "index_xinfo", "foreign_key_list", "foreign_key_check",
};

bool pragma_allowed(std::string_view name, const char* argument) {
  // The schema's version is read by a backup's manifest, and whether foreign
  // keys are enforced is read back after a migration; setting either is the
  // opening's and the migrations' alone, done before the ledger refuses anything.
  if (equals_nocase(name, "user_version") || equals_nocase(name, "foreign_keys")) return argument == nullptr;
  for (std::string_view reporting : kReportingPragmas) {
    if (equals_nocase(name, reporting)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> ledger_refusal(int action, const char* first, const char* second) {
  switch (action) {
    case SQLITE_ATTACH:
      return not_allowed("ATTACH");
    case SQLITE_DETACH:
      return not_allowed("DETACH");
    case SQLITE_PRAGMA: {
      // The key, cipher, journal and foreign-key pragmas are all set while
      // the ledger opens, before it refuses anything.
      const std::string_view name = text_or_empty(first);
      if (pragma_allowed(name, second)) return std::nullopt;
      return not_allowed("PRAGMA " + std::string(name));
    }
    case SQLITE_FUNCTION: {
      const std::string_view name = text_or_empty(second);
      if (equals_nocase(name, "sqlcipher_export") || equals_nocase(name, "load_extension")) {
        return not_allowed("The function " + std::string(name));
      }
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace corvane
