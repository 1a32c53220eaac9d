/*
 * Parses JSON with a callback that refuses repeated keys, and reads fixed records whose members
 * are picked by their position in a key list. from() checks the shape once. member() then resolves
 * an index by array position or by object key. u32, i64 and text add type and range checks, and
 * every error comes back as text rather than as an exception.
 */
#include "util/json_record.h"

#include <limits>
#include <set>
#include <stdexcept>

#include "runtime/command.h"

namespace corvane {

namespace {
struct DuplicateKey : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace

std::expected<nlohmann::json, std::string> parse_json_refusing_duplicates(std::string_view text) {
  using nlohmann::json;
  // One key set for each object still open, innermost last, so nested objects keep their keys
  // apart.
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
        // The key event comes before its value, so inserting a name the set already holds fails at
        // the repeat, and the throw ends the parse.
        if (!open_objects.back().insert(parsed.get<std::string>()).second) {
          throw DuplicateKey("duplicate key `" + parsed.get<std::string>() + "`");
        }
        break;
      default:
        break;
    }
    return true;
  };
  // The callback's DuplicateKey leaves parse and becomes the error text; other parse errors are
  // worded by json_mismatch_reason.
  try {
    return json::parse(text, refuse_duplicates);
  } catch (const DuplicateKey& e) {
    return std::unexpected(std::string(e.what()));
  } catch (const json::exception& e) {
    return std::unexpected(json_mismatch_reason(e));
  }
}

std::expected<JsonRecord, std::string> JsonRecord::from(const nlohmann::json& value,
                                                        std::initializer_list<std::string_view> keys,
                                                        std::string_view what) {
  // An array of the wrong length fails here; e.g. three keys and [1,2] gives "expected 3 elements,
  // found 2".
  if (value.is_array() && value.size() != keys.size()) {
    return std::unexpected("expected " + std::to_string(keys.size()) + " elements, found " +
                           std::to_string(value.size()));
  }
  if (!value.is_object() && !value.is_array()) {
    return std::unexpected(std::string(what) + " must be an object or an array");
  }
  return JsonRecord(value, std::vector<std::string_view>(keys));
}

std::expected<const nlohmann::json*, std::string> JsonRecord::member(std::size_t i) const {
  // No bounds check: from() accepted the array only at exactly keys.size() elements, so an index
  // below that count is in range.
  if (value_->is_array()) return &(*value_)[i];
  auto found = value_->find(keys_[i]);
  if (found == value_->end()) return std::unexpected("missing member `" + std::string(keys_[i]) + "`");
  return &*found;
}

std::unexpected<std::string> JsonRecord::must_be(std::size_t i, std::string_view type) const {
  return std::unexpected("`" + std::string(keys_[i]) + "` must be " + std::string(type));
}

std::expected<std::uint32_t, std::string> JsonRecord::u32(std::size_t i) const {
  auto value = member(i);
  if (!value) return std::unexpected(value.error());
  // Negative and fractional values fail is_number_unsigned; e.g. 4294967296 fails the range test.
  if (!(*value)->is_number_unsigned() || (*value)->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
    return must_be(i, "an unsigned 32-bit integer");
  }
  return (*value)->get<std::uint32_t>();
}

std::expected<std::int64_t, std::string> JsonRecord::i64(std::size_t i) const {
  auto value = member(i);
  if (!value) return std::unexpected(value.error());
  // Unsigned values above INT64_MAX, e.g. 9223372036854775808, are refused; values stored signed
  // always fit.
  bool fits = (*value)->is_number_integer() &&
              ((*value)->is_number_unsigned()
                   ? (*value)->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   : true);
  if (!fits) return must_be(i, "a signed 64-bit integer");
  return (*value)->get<std::int64_t>();
}

std::expected<std::string, std::string> JsonRecord::text(std::size_t i) const {
  auto value = member(i);
  if (!value) return std::unexpected(value.error());
  if (!(*value)->is_string()) return must_be(i, "a text");
  return (*value)->get<std::string>();
}

}  // namespace corvane
