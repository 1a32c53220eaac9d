/*
 * Converts a backup's Manifest to and from the JSON text of manifest.json: serialize_manifest
 * writes the seven fields under fixed keys, and parse_manifest reads them back, giving none for
 * any text that does not hold all seven with the right types.
 */
#include "backup/manifest.h"

#include <nlohmann/json.hpp>

#include "util/json_record.h"

namespace corvane {

std::string serialize_manifest(const Manifest& manifest) {
  nlohmann::ordered_json record;
  record["app_version"] = manifest.app_version;
  record["schema"] = manifest.schema;
  record["created_at"] = manifest.created_at;
  record["computer"] = manifest.computer;
  record["members"] = manifest.members;
  record["transactions"] = manifest.transactions;
  record["holdings"] = manifest.holdings;
  return record.dump(2);
}

std::optional<Manifest> parse_manifest(std::string_view text) {
  // Text with a repeated key is refused here, before any field is read.
  auto parsed = parse_json_refusing_duplicates(text);
  if (!parsed) return std::nullopt;
  auto record = JsonRecord::from(
      *parsed, {"app_version", "schema", "created_at", "computer", "members", "transactions", "holdings"}, "manifest");
  if (!record) return std::nullopt;
  // The indices follow the key list above: 0 is app_version, through 6 for holdings.
  auto app_version = record->text(0);
  auto schema = record->i64(1);
  auto created_at = record->text(2);
  auto computer = record->text(3);
  auto members = record->i64(4);
  auto transactions = record->i64(5);
  auto holdings = record->i64(6);
  // One missing member or one of the wrong type makes the whole manifest none.
  if (!app_version || !schema || !created_at || !computer || !members || !transactions || !holdings) {
    return std::nullopt;
  }
  return Manifest{*app_version, *schema, *created_at, *computer, *members, *transactions, *holdings};
}

}  // namespace corvane
