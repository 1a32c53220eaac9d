/*
 * Reads the file-dialog options the page sends into a DialogRequest, and turns each filter's
 * extensions into glob patterns for the native dialog. A null options value gives a request that
 * carries only its kind. Any JSON type mismatch or missing filter key is caught in one place and
 * answered as an error, never as a partial request.
 */
#include "shell/dialog_request.h"

#include <cctype>
#include <string_view>

#include "runtime/command.h"

namespace corvane {

namespace {

// Drops at most one leading dot, so ".pdf" gives "pdf" and "..pdf" gives ".pdf".
std::string without_leading_dot(std::string_view extension) {
  if (extension.starts_with('.')) extension.remove_prefix(1);
  return std::string(extension);
}

}  // namespace

std::expected<DialogRequest, std::string> read_dialog_request(DialogKind kind, const nlohmann::json& options) {
  DialogRequest request{.kind = kind};
  if (options.is_null()) return request;
  if (!options.is_object()) return std::unexpected(std::string("invalid dialog options: not an object"));
  try {
    if (auto title = options.find("title"); title != options.end() && !title->is_null()) {
      request.title = title->get<std::string>();
    }
    if (auto path = options.find("defaultPath"); path != options.end() && !path->is_null()) {
      request.default_path = path->get<std::string>();
    }
    if (auto filters = options.find("filters"); filters != options.end() && !filters->is_null()) {
      // Reading "filters" as a vector throws when it is not an array, and at() throws when a
      // filter lacks "name" or "extensions"; both land in the catch below.
      for (const nlohmann::json& filter : filters->get<std::vector<nlohmann::json>>()) {
        DialogFilter read{filter.at("name").get<std::string>(), {}};
        for (const std::string& extension : filter.at("extensions").get<std::vector<std::string>>()) {
          read.extensions.push_back(without_leading_dot(extension));
        }
        request.filters.push_back(std::move(read));
      }
    }
  } catch (const nlohmann::json::exception& e) {
    return std::unexpected("invalid dialog options: " + json_mismatch_reason(e));
  }
  return request;
}

std::vector<std::string> filter_patterns(const DialogFilter& filter) {
  std::vector<std::string> patterns;
  for (const std::string& extension : filter.extensions) {
    if (extension == "*") {
      patterns.emplace_back("*");
      continue;
    }
    std::string pattern = "*.";
    // Each byte goes through unsigned char so that isalpha gets an in-range value even for
    // non-ASCII bytes. For example, "tar.gz" gives "*.[tT][aA][rR].[gG][zZ]", and "a*" gives
    // "*.[aA][*]".
    for (unsigned char c : extension) {
      if (std::isalpha(c)) {
        pattern += '[';
        pattern += static_cast<char>(std::tolower(c));
        pattern += static_cast<char>(std::toupper(c));
        pattern += ']';
      } else if (c == '*' || c == '?' || c == '[' || c == ']') {
        // Glob characters inside an extension would widen the filter.
        pattern += '[';
        pattern += static_cast<char>(c);
        pattern += ']';
      } else {
        pattern += static_cast<char>(c);
      }
    }
    patterns.push_back(std::move(pattern));
  }
  return patterns;
}

}  // namespace corvane
