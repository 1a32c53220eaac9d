/*
 * Fetches a service answer over HTTP and parses it as ordered JSON, then offers readers that walk
 * members and elements and pull out typed values. Every reader takes a possibly null pointer and
 * gives null or nullopt for null input or a value of another kind. Calls can therefore chain, as
 * in json_number(json_path(&answer, {"a", "b"})), with a single check at the end.
 */
#include "providers/service_json.h"

#include <limits>

#include "runtime/command.h"
#include "util/text.h"

namespace corvane {

std::expected<ServiceJson, std::string> get_service_json(HttpClient& client, const std::string& url,
                                                         const HttpFields& query) {
  auto response = client.get(url, query);
  // A failed send or receive yields the client's message, and no body is read.
  if (!response) return std::unexpected(response.error().message);
  try {
    return ServiceJson::parse(response->body);
  } catch (const nlohmann::json::exception& e) {
    // The reader's reason quotes the answer's bytes where it stopped.
    return std::unexpected("error decoding response body: " + lossy_utf8(json_mismatch_reason(e)));
  }
}

const ServiceJson* json_member(const ServiceJson* value, std::string_view key) {
  if (value == nullptr || !value->is_object()) return nullptr;
  auto found = value->find(key);
  return found == value->end() ? nullptr : &*found;
}

const ServiceJson* json_path(const ServiceJson* value, std::initializer_list<std::string_view> keys) {
  // Once a step yields null, json_member keeps returning null, so the loop needs no early exit.
  for (std::string_view key : keys) value = json_member(value, key);
  return value;
}

const ServiceJson* json_first(const ServiceJson* value) {
  if (value == nullptr || !value->is_array() || value->empty()) return nullptr;
  return &value->front();
}

std::optional<std::int64_t> json_integer(const ServiceJson* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_number_unsigned()) {
    // Unsigned holds only values that are not negative; those above the
    // signed range are not integers for our purposes.
    auto unsigned_value = value->get<std::uint64_t>();
    // For example, 2^63 arrives as unsigned and exceeds INT64_MAX by one, so it reads as absent
    // instead of wrapping to a negative value.
    if (unsigned_value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(unsigned_value);
  }
  if (value->is_number_integer()) return value->get<std::int64_t>();
  return std::nullopt;
}

std::optional<double> json_number(const ServiceJson* value) {
  // Integers and floats both pass is_number; an integer beyond 2^53 may lose precision as a
  // double.
  if (value == nullptr || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

std::optional<std::string> json_text(const ServiceJson* value) {
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

}  // namespace corvane
