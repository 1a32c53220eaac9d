// JsonRecord: a fixed list of members read from JSON in either of the two
// forms our files allow: an object (members in any order, other keys passed
// over, every member required, no key given twice) or an array holding
// exactly the members in their order.
#pragma once

#include <cstdint>
#include <expected>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace corvane {

// Parses `text` as JSON, refusing an object that gives one key twice (the
// JSON reader would silently keep the last). Errors: the reader's own text,
// or "duplicate key `<key>`".
[[nodiscard]] std::expected<nlohmann::json, std::string> parse_json_refusing_duplicates(std::string_view text);

class JsonRecord {
 public:
  // `what` names the record in errors ("`kdf` must be an object or an
  // array"). Errors: that one, "expected <n> elements, found <m>".
  [[nodiscard]] static std::expected<JsonRecord, std::string> from(const nlohmann::json& value,
                                                                   std::initializer_list<std::string_view> keys,
                                                                   std::string_view what);

  // Member i (in the order of `keys`). Errors: "missing member `<key>`",
  // "`<key>` must be <type>".
  [[nodiscard]] std::expected<const nlohmann::json*, std::string> member(std::size_t i) const;
  [[nodiscard]] std::expected<std::uint32_t, std::string> u32(std::size_t i) const;
  [[nodiscard]] std::expected<std::int64_t, std::string> i64(std::size_t i) const;
  [[nodiscard]] std::expected<std::string, std::string> text(std::size_t i) const;

 private:
  JsonRecord(const nlohmann::json& value, std::vector<std::string_view> keys) : value_(&value), keys_(std::move(keys)) {}
  std::unexpected<std::string> must_be(std::size_t i, std::string_view type) const;

  const nlohmann::json* value_;  // not owned
  std::vector<std::string_view> keys_;
};

}  // namespace corvane
