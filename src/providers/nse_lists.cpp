/*
 * Serves nse_equities and nse_symbol_changes by fetching a CSV file from the exchange archive and
 * returning its records as a JSON array. answer_list holds the shared steps: it builds a client,
 * fetches the file through fetch_nse_file, parses it with the given reader, and fails with the
 * given text when nothing was read.
 */
#include "providers/nse_lists.h"

#include <vector>

#include "providers/http_status_text.h"
#include "providers/nse_csv.h"
#include "util/text.h"

namespace corvane {

namespace {

template <typename Record>
Answer answer_list(CommandContext& context, const std::string& file_name,
                   std::vector<Record> (*read_list)(std::string_view), const char* unreadable) {
  auto client = build_http_client();
  if (!client) return std::unexpected(client.error());
  auto text = fetch_nse_file(*client, context.platform.endpoints.nse_archives, file_name);
  if (!text) return std::unexpected(text.error());
  std::vector<Record> records = read_list(*text);
  // An empty result is an error and not an empty list, because the readers give none both for a
  // header missing a column and for a file with no usable row.
  if (records.empty()) return std::unexpected(std::string(unreadable));
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const Record& record : records) out.push_back(to_json(record));
  return out;
}

}  // namespace

std::expected<std::string, std::string> fetch_nse_file(HttpClient& client, const std::string& archive_base,
                                                       const std::string& file_name) {
  auto response = client.get(archive_base + "/content/equities/" + file_name);
  if (!response) return std::unexpected(response.error().message);
  // The status is checked only after transport errors. A 403 reply on the equity list gives "NSE
  // EQUITY_L.csv: HTTP 403 Forbidden".
  if (!response->ok()) return std::unexpected("NSE " + file_name + ": HTTP " + http_status_text(response->status));
  // Company names reach the page as JSON, which must be valid UTF-8.
  return lossy_utf8(response->body);
}

Answer nse_equities(CommandContext& context) {
  return answer_list(context, "EQUITY_L.csv", read_equity_list, "NSE equity list: nothing could be read");
}

Answer nse_symbol_changes(CommandContext& context) {
  return answer_list(context, "symbolchange.csv", read_symbol_change_list, "NSE code changes: nothing could be read");
}

}  // namespace corvane
