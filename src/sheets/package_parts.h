// The parts of an Office Open XML package (xlsx, xlsb) and the
// relationships between them: which part is the workbook, and which parts it
// names as its sheets, shared strings and styles.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/zip_archive.h"

namespace corvane::sheets {

struct Relationship {
  std::string id;
  std::string type;    // the last segment of its type URI: "worksheet", "styles", ...
  std::string target;  // the target's part name, resolved: "xl/worksheets/sheet1.xml"
};

// The internal relationships of `part` (read from "<folder>/_rels/<name>.rels";
// "" stands for the package itself). A part without relationships has none;
// a relationships part that cannot be read is an error.
[[nodiscard]] std::expected<std::vector<Relationship>, std::string> read_relationships(ZipArchive& archive,
                                                                                      std::string_view part);

// The package's main part (the target of its officeDocument relationship).
[[nodiscard]] std::expected<std::string, std::string> main_part_name(ZipArchive& archive);

// The first relationship with that id, or of that type; null when none.
[[nodiscard]] const Relationship* find_by_id(const std::vector<Relationship>& relationships, std::string_view id);
[[nodiscard]] const Relationship* find_by_type(const std::vector<Relationship>& relationships, std::string_view type);

// `target` as seen from `source_part`: absolute when it starts with '/',
// otherwise relative to the source's folder, with "." and ".." resolved.
[[nodiscard]] std::string resolve_part_name(std::string_view source_part, std::string_view target);

}  // namespace corvane::sheets
