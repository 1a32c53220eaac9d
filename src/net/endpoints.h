// Endpoints: the base URL of every outside service, without a trailing slash.
// Production defaults are compiled in; tests and the development host point
// any of them at a loopback fake by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

struct Endpoints {
  std::string chart = "https://query1.finance.yahoo.com";    // quote and chart service
  std::string search = "https://query2.finance.yahoo.com";   // its search endpoint
  std::string fx_rates = "https://api.frankfurter.app";      // daily reference rates
  std::string amfi_primary = "https://www.amfiindia.com";
  std::string amfi_secondary = "https://portal.amfiindia.com";
  std::string mf_history = "https://api.mfapi.in";
  std::string nse_archives = "https://nsearchives.nseindia.com";
  std::string google_auth = "https://accounts.google.com";
  std::string google_token = "https://oauth2.googleapis.com";
  std::string google_revoke = "https://oauth2.googleapis.com";
  std::string drive_api = "https://www.googleapis.com";
  std::string drive_upload = "https://www.googleapis.com";

  // The field called `name` (the member names above), or null for an unknown
  // name.
  [[nodiscard]] std::string* find(std::string_view name);
};

}  // namespace corvane
