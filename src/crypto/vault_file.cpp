#include "crypto/vault_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/command.h"
#include "lib/data_folder.h"
#include "lib/private_file.h"
#include "lib/text.h"

namespace corvane {

namespace {

using nlohmann::json;
using Parsed = std::expected<void, std::string>;

constexpr std::size_t kMetaMembers = 7;
constexpr std::size_t kKdfMembers = 3;

struct DuplicateKey : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// nlohmann keeps the last of two equal keys without a word; a vault file
// with two `pw_wrapped` members is damaged or forged, so refuse it.
json parse_refusing_duplicates(std::string_view text) {
  std::vector<std::set<std::string>> open_objects;
  json::parser_callback_t refuse_duplicates = [&open_objects](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        open_objects.emplace_back();
        break;
      case json::parse_event_t::object_end:
        open_objects.pop_back();
        break;
      case json::parse_event_t::key:
        if (!open_objects.back().insert(parsed.get<std::string>()).second) {
          throw DuplicateKey("duplicate key `" + parsed.get<std::string>() + "`");
        }
        break;
      default:
        break;
    }
    return true;
  };
  return json::parse(text, refuse_duplicates);
}

// The member `key` of an object record, or element `index` of an array one.
std::expected<const json*, std::string> member(const json& record, std::string_view key, std::size_t index) {
  if (record.is_array()) return &record[index];
  auto found = record.find(key);
  if (found == record.end()) return std::unexpected("missing member `" + std::string(key) + "`");
  return &*found;
}

Parsed expect_shape(const json& record, std::size_t members, std::string_view what) {
  if (record.is_object()) return {};
  if (!record.is_array()) return std::unexpected(std::string(what) + " must be an object or an array");
  if (record.size() != members) {
    return std::unexpected("expected " + std::to_string(members) + " elements, found " + std::to_string(record.size()));
  }
  return {};
}

Parsed read_u32(const json& record, std::string_view key, std::size_t index, std::uint32_t& out) {
  auto value = member(record, key, index);
  if (!value) return std::unexpected(value.error());
  if (!(*value)->is_number_unsigned() || (*value)->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
    return std::unexpected("`" + std::string(key) + "` must be an unsigned 32-bit integer");
  }
  out = (*value)->get<std::uint32_t>();
  return {};
}

Parsed read_text(const json& record, std::string_view key, std::size_t index, std::string& out) {
  auto value = member(record, key, index);
  if (!value) return std::unexpected(value.error());
  if (!(*value)->is_string()) return std::unexpected("`" + std::string(key) + "` must be a text");
  out = (*value)->get<std::string>();
  return {};
}

Parsed read_kdf(const json& record, KdfParams& out) {
  auto value = member(record, "kdf", 1);
  if (!value) return std::unexpected(value.error());
  const json& kdf = **value;
  if (auto shape = expect_shape(kdf, kKdfMembers, "`kdf`"); !shape) return shape;
  if (auto r = read_u32(kdf, "m_cost", 0, out.m_cost); !r) return r;
  if (auto r = read_u32(kdf, "t_cost", 1, out.t_cost); !r) return r;
  return read_u32(kdf, "p_cost", 2, out.p_cost);
}

// Flushes the file's data to disk, so that the rename that follows can never
// leave an empty or partial vault file behind after a power cut.
std::expected<void, std::string> flush_to_disk(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(system_error_text(errno));
  if (::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    return std::unexpected(system_error_text(error));
  }
  ::close(fd);
  return {};
}

}  // namespace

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
  json record;
  try {
    record = parse_refusing_duplicates(text);
  } catch (const DuplicateKey& e) {
    return std::unexpected(std::string(e.what()));
  } catch (const json::exception& e) {
    return std::unexpected(json_mismatch_reason(e));
  }
  if (auto shape = expect_shape(record, kMetaMembers, "the vault record"); !shape) {
    return std::unexpected(shape.error());
  }
  Meta meta;
  Parsed parsed = read_u32(record, "version", 0, meta.version);
  if (parsed) parsed = read_kdf(record, meta.kdf);
  if (parsed) parsed = read_text(record, "pw_salt", 2, meta.pw_salt);
  if (parsed) parsed = read_text(record, "pw_wrapped", 3, meta.pw_wrapped);
  if (parsed) parsed = read_text(record, "rc_salt", 4, meta.rc_salt);
  if (parsed) parsed = read_text(record, "rc_wrapped", 5, meta.rc_wrapped);
  if (parsed) parsed = read_text(record, "created_at", 6, meta.created_at);
  if (!parsed) return std::unexpected(parsed.error());
  return meta;
}

std::expected<Meta, std::string> read_meta(const std::filesystem::path& data_dir) {
  const std::string no_ledger = "No ledger found";
  auto bytes = read_whole_file(vault_path(data_dir));
  if (!bytes) return std::unexpected(no_ledger);
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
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
  if (auto flushed = flush_to_disk(temporary); !flushed) return flushed;
  if (::rename(temporary.c_str(), final_path.c_str()) != 0) return std::unexpected(system_error_text(errno));
  return {};
}

}  // namespace corvane
