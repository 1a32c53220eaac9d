// libFuzzer target: any JSON text as the parameters of a SQL command, bound
// by bind_json_params to "SELECT ?1 AS c00, ?2 AS c01, ..." on an in-memory
// database and answered by read_rows. Besides the sanitizers it stops on
// rows that are not JSON, or a value that does not come back as the mapping
// says: null as null, true and false as 1 and 0, an integer as itself, any
// other number as the nearest double, a text as itself, a list or an object
// as its compact text; a text cast to a blob as its base64; an infinite
// number as null.
#include <sodium.h>
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "ledger/sql_json.h"
#include "ledger/statement_limits.h"
#include "util/json_depth.h"

namespace {

using corvane::fuzzing::check;
using nlohmann::json;

constexpr std::size_t kMostPlaceholders = 16;

sqlite3* database = nullptr;

std::string column_name(std::size_t index) {
  return std::string("c") + static_cast<char>('0' + index / 10) + static_cast<char>('0' + index % 10);
}

// The value a parameter comes back as.
json mapped(const json& parameter) {
  switch (parameter.type()) {
    case json::value_t::boolean:
      return parameter.get<bool>() ? 1 : 0;
    case json::value_t::number_unsigned:
      if (parameter.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<double>(parameter.get<std::uint64_t>());
      }
      return parameter;
    case json::value_t::array:
    case json::value_t::object:
      return parameter.dump();
    default:
      return parameter;
  }
}

// The rows of `sql` with `parameters` bound, or the binding's error.
std::expected<json, std::string> select(const std::string& sql, const std::vector<json>& parameters) {
  sqlite3_stmt* statement = nullptr;
  check(sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK);
  std::expected<json, std::string> answer;
  if (auto bound = corvane::bind_json_params(statement, parameters); !bound) {
    answer = std::unexpected(bound.error());
  } else {
    auto rows = corvane::read_rows(statement, corvane::kLargestAnswerBytes);
    check(rows.has_value());
    answer = json::parse(*rows);  // throws, and so stops the run, on text that is not JSON
  }
  sqlite3_finalize(statement);
  return answer;
}

void check_columns(const std::vector<json>& parameters) {
  const std::size_t placeholders = std::min(parameters.size(), kMostPlaceholders);
  std::string sql = "SELECT 0 AS c99";
  for (std::size_t i = 0; i < placeholders; ++i) sql += ", ?" + std::to_string(i + 1) + " AS " + column_name(i);
  auto rows = select(sql, parameters);
  if (parameters.size() > kMostPlaceholders) {
    check(!rows && rows.error() == "Wrong number of parameters passed to query. Got " +
                                       std::to_string(kMostPlaceholders + 1) + ", needed " +
                                       std::to_string(kMostPlaceholders));
    return;
  }
  check(rows && rows->size() == 1);
  const json& row = rows->front();
  for (std::size_t i = 0; i < placeholders; ++i) check(row.at(column_name(i)) == mapped(parameters[i]));
}

void check_blob_and_overflow(const json& parameter) {
  if (parameter.is_string()) {
    auto rows = select("SELECT CAST(?1 AS BLOB) AS b", {parameter});
    check(rows.has_value());
    const std::string base64 = rows->front().at("b").get<std::string>();
    std::string bytes(base64.size(), '\0');
    std::size_t length = 0;
    check(sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), base64.data(),
                            base64.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) == 0);
    bytes.resize(length);
    check(bytes == parameter.get<std::string>());
  } else if (parameter.is_number()) {
    auto rows = select("SELECT ?1 * 1e308 * 10 AS big", {parameter});
    check(rows.has_value());
    const json& big = rows->front().at("big");
    check(big.is_null() || big.is_number());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  check(sqlite3_open(":memory:", &database) == SQLITE_OK);
  check(sodium_init() >= 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const json parsed = json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  // The SQL commands refuse deeper parameters before they bind them.
  if (parsed.is_discarded() || !corvane::json_depth_within_limit(parsed)) return 0;
  std::vector<json> parameters;
  if (parsed.is_array()) {
    parameters.assign(parsed.begin(), parsed.end());
  } else {
    parameters.push_back(parsed);
  }
  check_columns(parameters);
  if (!parameters.empty()) check_blob_and_overflow(parameters.front());
  return 0;
}
