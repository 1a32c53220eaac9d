// DialogRequest: what the page asks of a file dialog, read from the options
// of the bridge's openDialog and saveDialog.
//
// Options (all optional): "title" text, "defaultPath" text (a folder to open
// in, or for saving a file name, possibly inside a folder), "filters" a list
// of {"name": text, "extensions": [text, ...]} with extensions such as "pdf"
// (a leading dot is dropped). A dialog answers one path, or null when the
// user cancels; the open dialog picks a single file.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace corvane {

enum class DialogKind { open, save };

struct DialogFilter {
  std::string name;
  std::vector<std::string> extensions;
};

struct DialogRequest {
  DialogKind kind = DialogKind::open;
  std::optional<std::string> title;
  std::optional<std::string> default_path;
  std::vector<DialogFilter> filters;
};

// The request, or "invalid dialog options: <reason>" when a present option
// has the wrong type.
[[nodiscard]] std::expected<DialogRequest, std::string> read_dialog_request(DialogKind kind,
                                                                            const nlohmann::json& options);

// The file-name patterns of a filter, one per extension, matching the
// extension in any letter case ("pdf" gives "*.[pP][dD][fF]"); "*" matches
// every file.
[[nodiscard]] std::vector<std::string> filter_patterns(const DialogFilter& filter);

}  // namespace corvane
