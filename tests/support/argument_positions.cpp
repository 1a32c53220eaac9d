/*
 * Builds, for every command that takes arguments, one entry per argument key, each carrying a
 * complete argument object in which every key holds a value of the kind that key expects. The key
 * table drives both steps: valid_value picks an array or a text for each key, and
 * argument_positions copies the same filled object into each of the command's positions.
 */
#include "support/argument_positions.h"

#include <utility>

namespace corvane::testing {

namespace {

// The commands' argument keys in the order they are read, and a valid value
// for each.
const std::vector<std::pair<std::string, std::vector<std::string>>>& command_keys() {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
      {"vault_create", {"password"}},
      {"vault_unlock", {"password"}},
      {"vault_recover", {"recoveryKey", "newPassword"}},
      {"vault_change_password", {"oldPassword", "newPassword"}},
      {"vault_reset", {"password"}},
      {"db_query", {"sql", "params"}},
      {"db_execute", {"sql", "params"}},
      {"db_batch", {"statements"}},
      {"doc_store", {"path"}},
      {"doc_open", {"blobId", "fileName"}},
      {"doc_export", {"blobId", "dest"}},
      {"doc_delete", {"blobId"}},
      {"market_quotes", {"symbols"}},
      {"market_history", {"symbol"}},
      {"market_history_weekly", {"symbol"}},
      {"market_dividends", {"symbol"}},
      {"market_price_on", {"symbol", "date"}},
      {"market_price_high_on", {"symbol", "date"}},
      {"market_search", {"query"}},
      {"market_fx", {"currencies"}},
      {"market_fx_history", {"currency", "start"}},
      {"market_mf_history", {"code"}},
      {"sheet_rows", {"bytes"}},
      {"backup_local", {"dest"}},
      {"restore_local", {"src"}},
      {"drive_restore", {"fileId"}},
  };
  return table;
}

// Keys that name a list get an empty array, and every other key gets the text "x".
nlohmann::json valid_value(const std::string& key) {
  for (const char* list : {"params", "statements", "symbols", "currencies", "bytes"}) {
    if (key == list) return nlohmann::json::array();
  }
  return "x";
}

}  // namespace

std::vector<ArgumentPosition> argument_positions() {
  std::vector<ArgumentPosition> positions;
  for (const auto& [command, keys] : command_keys()) {
    nlohmann::json args = nlohmann::json::object();
    for (const std::string& key : keys) args[key] = valid_value(key);
    // Each position carries the same full object, so vault_recover yields two entries, keyed
    // recoveryKey and newPassword, both holding {"recoveryKey":"x","newPassword":"x"}, and a test
    // replaces only the value at its key.
    for (const std::string& key : keys) positions.push_back({command, key, args});
  }
  return positions;
}

std::string nested_array_text(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Starts from one empty array and wraps it depth-1 times, so depth 3 gives [[[]]], while depth 0
// and 1 both give [], unlike nested_array_text(0), which gives an empty text.
nlohmann::json nested_array(std::size_t depth) {
  nlohmann::json value = nlohmann::json::array();
  for (std::size_t level = 1; level < depth; ++level) {
    nlohmann::json outer = nlohmann::json::array();
    outer.push_back(std::move(value));
    value = std::move(outer);
  }
  return value;
}

}  // namespace corvane::testing
