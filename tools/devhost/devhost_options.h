// The development host's command line:
//   corvane-devhost --data-dir DIR [--port N] [--endpoint NAME=URL]... [--page-dir DIR]
// NAME is a field of Endpoints (chart, search, fx_rates, amfi_primary,
// amfi_secondary, mf_history, nse_archives, google_auth, google_token,
// google_revoke, drive_api, drive_upload); a trailing "/" of URL is dropped.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>

#include "net/endpoints.h"

namespace corvane::devhost {

struct DevhostOptions {
  std::filesystem::path data_dir;
  std::uint16_t port = 0;  // 0: any free port
  Endpoints endpoints;
  // A page build to serve instead of the embedded page; empty: the embedded one.
  std::filesystem::path page_dir;
};

// `arguments` without the program name; the error text names the first
// argument that could not be used.
[[nodiscard]] std::expected<DevhostOptions, std::string> read_devhost_options(std::span<const char* const> arguments);

inline constexpr const char* kDevhostUsage =
    "usage: corvane-devhost --data-dir DIR [--port N] [--endpoint NAME=URL]... [--page-dir DIR]";

}  // namespace corvane::devhost
