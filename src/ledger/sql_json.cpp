#include "ledger/sql_json.h"

#include <sodium.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string_view>
#include <vector>

#include "ledger/answer_size_hints.h"
#include "util/json_writing.h"
#include "util/text.h"

namespace corvane {

namespace {

int bind_one(sqlite3_stmt* statement, int position, const nlohmann::json& value) {
  using Type = nlohmann::json::value_t;
  switch (value.type()) {
    case Type::null:
    case Type::discarded:
      return sqlite3_bind_null(statement, position);
    case Type::boolean:
      return sqlite3_bind_int64(statement, position, value.get<bool>() ? 1 : 0);
    case Type::number_integer:
      return sqlite3_bind_int64(statement, position, value.get<std::int64_t>());
    case Type::number_unsigned: {
      auto number = value.get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return sqlite3_bind_int64(statement, position, static_cast<std::int64_t>(number));
      }
      return sqlite3_bind_double(statement, position, static_cast<double>(number));
    }
    case Type::number_float:
      return sqlite3_bind_double(statement, position, value.get<double>());
    case Type::string: {
      const std::string& text = value.get_ref<const std::string&>();
      return sqlite3_bind_text64(statement, position, text.c_str(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case Type::array:
    case Type::object:
    case Type::binary: {
      // nlohmann::json keeps object members sorted, so the text is canonical.
      std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      return sqlite3_bind_text64(statement, position, text.c_str(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
  }
  return sqlite3_bind_null(statement, position);
}

void append_base64(std::string& out, const void* bytes, std::size_t size) {
  const int variant = sodium_base64_VARIANT_ORIGINAL;
  const std::size_t at = out.size();
  out.resize(at + sodium_base64_encoded_len(size, variant));
  sodium_bin2base64(out.data() + at, out.size() - at, static_cast<const unsigned char*>(bytes), size, variant);
  out.pop_back();  // the terminating NUL that libsodium writes
}

void append_column_value(std::string& out, sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return append_json_number(out, static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
      return append_json_number(out, sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return append_json_string(out, std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
    }
    case SQLITE_BLOB: {
      out += '"';
      const void* bytes = sqlite3_column_blob(statement, column);
      append_base64(out, bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
      out += '"';
      return;
    }
    default:
      out += "null";
  }
}

// One member of a row: the text that comes before its value ("{\"name\":"
// for the first, ",\"name\":" for the others) and the column it holds.
struct RowMember {
  std::string lead;
  int column;
};

// Each distinct column name with the index of the last column bearing it, in
// ascending byte order of the names (std::string compares as unsigned bytes).
std::vector<RowMember> row_layout(sqlite3_stmt* statement) {
  std::map<std::string, int> by_name;
  const int columns = sqlite3_column_count(statement);
  for (int column = 0; column < columns; ++column) {
    const char* name = sqlite3_column_name(statement, column);
    by_name[lossy_utf8(name != nullptr ? name : "")] = column;
  }
  std::vector<RowMember> members;
  for (const auto& [name, column] : by_name) {
    std::string lead(members.empty() ? "{" : ",");
    append_json_string(lead, name);
    lead += ':';
    members.push_back({std::move(lead), column});
  }
  return members;
}

}  // namespace

std::expected<void, std::string> bind_json_params(sqlite3_stmt* statement, std::span<const nlohmann::json> params) {
  const int needed = sqlite3_bind_parameter_count(statement);
  int reached = 0;
  for (const nlohmann::json& value : params) {
    if (reached == needed) {
      reached = needed + 1;  // one value too many is enough to know
      break;
    }
    ++reached;
    if (bind_one(statement, reached, value) != SQLITE_OK) {
      return std::unexpected(std::string(sqlite3_errmsg(sqlite3_db_handle(statement))));
    }
  }
  if (reached != needed) {
    return std::unexpected("Wrong number of parameters passed to query. Got " + std::to_string(reached) +
                           ", needed " + std::to_string(needed));
  }
  return {};
}

std::expected<std::string, RowsFailure> read_rows(sqlite3_stmt* statement, std::size_t largest) {
  // Read after the first step: a cached statement whose tables changed is
  // compiled again by that step, and may then have other columns.
  std::vector<RowMember> layout;
  const char* sql = sqlite3_sql(statement);
  const std::string_view text = sql == nullptr ? std::string_view() : std::string_view(sql);
  std::string rows = "[";
  rows.reserve(expected_answer_size(text));
  while (true) {
    int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_DONE) break;
    if (stepped != SQLITE_ROW) return std::unexpected(RowsFailure::kDatabase);
    if (rows.size() == 1) {
      layout = row_layout(statement);
    } else {
      rows += ',';
    }
    if (layout.empty()) rows += '{';
    for (const RowMember& member : layout) {
      rows += member.lead;
      append_column_value(rows, statement, member.column);
      // Looked at each value, not each row: one row can hold many values
      // each just under the ledger's limit on a value.
      if (rows.size() > largest) return std::unexpected(RowsFailure::kTooLarge);
    }
    rows += '}';
  }
  rows += ']';
  remember_answer_size(text, rows.size());
  return rows;
}

}  // namespace corvane
