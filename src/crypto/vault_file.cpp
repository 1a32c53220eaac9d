/*
 * Turns the vault record Meta into JSON text and back, and moves that text to and from
 * corvane.json. serialize_meta builds an ordered JSON object. parse_meta first refuses duplicate
 * keys, then reads each member by its MetaMember position through a JsonRecord, using read_kdf for
 * the nested kdf record. read_meta loads the file's bytes and passes them to parse_meta;
 * write_meta writes serialize_meta's text to a sibling temporary file and renames it into place.
 */
#include "crypto/vault_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include <nlohmann/json.hpp>

#include "runtime/data_folder.h"
#include "util/json_record.h"
#include "util/private_file.h"
#include "util/text.h"

namespace corvane {

namespace {

// The members in file order; the array form gives them by these positions.
enum MetaMember : std::size_t { kVersion, kKdf, kPwSalt, kPwWrapped, kRcSalt, kRcWrapped, kCreatedAt };
// Positions of the kdf record's members, in the order their names are given to JsonRecord::from
// below.
enum KdfMember : std::size_t { kMCost, kTCost, kPCost };

// Reads the nested kdf record and answers the first error it meets, in the record's shape or in
// any of its three unsigned 32-bit numbers.
std::expected<KdfParams, std::string> read_kdf(const nlohmann::json& value) {
  auto kdf = JsonRecord::from(value, {"m_cost", "t_cost", "p_cost"}, "`kdf`");
  if (!kdf) return std::unexpected(kdf.error());
  auto m_cost = kdf->u32(kMCost);
  if (!m_cost) return std::unexpected(m_cost.error());
  auto t_cost = kdf->u32(kTCost);
  if (!t_cost) return std::unexpected(t_cost.error());
  auto p_cost = kdf->u32(kPCost);
  if (!p_cost) return std::unexpected(p_cost.error());
  return KdfParams{*m_cost, *t_cost, *p_cost};
}

}  // namespace

// ordered_json keeps insertion order, so the members come out in Meta's order; dump(2) indents by
// two spaces and adds no trailing newline.
std::string serialize_meta(const Meta& meta) {
  nlohmann::ordered_json kdf;
  kdf["m_cost"] = meta.kdf.m_cost;
  kdf["t_cost"] = meta.kdf.t_cost;
  kdf["p_cost"] = meta.kdf.p_cost;
  nlohmann::ordered_json record;
  record["version"] = meta.version;
  record["kdf"] = kdf;
  record["pw_salt"] = meta.pw_salt;
  record["pw_wrapped"] = meta.pw_wrapped;
  record["rc_salt"] = meta.rc_salt;
  record["rc_wrapped"] = meta.rc_wrapped;
  record["created_at"] = meta.created_at;
  return record.dump(2);
}

std::expected<Meta, std::string> parse_meta(std::string_view text) {
  // A vault file with two `pw_wrapped` members is damaged or forged: the
  // reader alone would keep the last one without a word.
  auto parsed = parse_json_refusing_duplicates(text);
  if (!parsed) return std::unexpected(parsed.error());
  auto record = JsonRecord::from(
      *parsed, {"version", "kdf", "pw_salt", "pw_wrapped", "rc_salt", "rc_wrapped", "created_at"}, "the vault record");
  if (!record) return std::unexpected(record.error());

  Meta meta;
  auto version = record->u32(kVersion);
  if (!version) return std::unexpected(version.error());
  meta.version = *version;
  auto kdf_value = record->member(kKdf);
  if (!kdf_value) return std::unexpected(kdf_value.error());
  auto kdf = read_kdf(**kdf_value);
  if (!kdf) return std::unexpected(kdf.error());
  meta.kdf = *kdf;
  // Each text member is read by its position and stored through a pointer to the matching Meta
  // field; the first failure ends the parse.
  for (auto [member, field] : {std::pair{kPwSalt, &Meta::pw_salt}, std::pair{kPwWrapped, &Meta::pw_wrapped},
                               std::pair{kRcSalt, &Meta::rc_salt}, std::pair{kRcWrapped, &Meta::rc_wrapped},
                               std::pair{kCreatedAt, &Meta::created_at}}) {
    auto text_value = record->text(member);
    if (!text_value) return std::unexpected(text_value.error());
    meta.*field = std::move(*text_value);
  }
  return meta;
}

std::expected<Meta, std::string> read_meta(const std::filesystem::path& data_dir) {
  const std::string no_ledger = "No ledger found";
  auto bytes = read_whole_file(vault_path(data_dir));
  if (!bytes) return std::unexpected(no_ledger);
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  // Text that lossy_utf8 alters counts as not UTF-8 and is reported like a missing file.
  if (lossy_utf8(text) != text) return std::unexpected(no_ledger);
  return parse_meta(text);
}

std::expected<void, std::string> write_meta(const std::filesystem::path& data_dir, const Meta& meta) {
  std::filesystem::path final_path = vault_path(data_dir);
  std::filesystem::path temporary = final_path;
  temporary += ".tmp";
  const std::string text = serialize_meta(meta);
  auto written = write_private_file(temporary, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  if (!written) return written;
  // Flushing before the rename means corvane.json never names a file whose bytes have not yet
  // reached the disk.
  if (auto flushed = flush_to_disk(temporary); !flushed) return flushed;
  // rename replaces corvane.json in one step, so a reader sees either the old record or the new
  // one, never a mix.
  if (::rename(temporary.c_str(), final_path.c_str()) != 0) return std::unexpected(system_error_text(errno));
  return {};
}

}  // namespace corvane
