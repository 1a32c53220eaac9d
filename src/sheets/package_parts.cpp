/*
 * Reads part relationships in a zip package. Each part's relationships live in a sibling
 * _rels/<name>.rels part, which read_relationships parses into id, type and a resolved target.
 * main_part_name follows the package-level relationships to the main document. Resolved part names
 * carry no leading slash.
 */
#include "sheets/package_parts.h"

#include "sheets/xml_part.h"

namespace corvane::sheets {

namespace {
std::string_view folder_of(std::string_view part) {
  auto slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string_view{} : part.substr(0, slash);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and a top-level "a.xml" gives
// "_rels/a.xml.rels".
std::string relationships_part_name(std::string_view part) {
  std::string_view folder = folder_of(part);
  std::string_view name = part.substr(folder.empty() ? 0 : folder.size() + 1);
  return (folder.empty() ? "" : std::string(folder) + "/") + "_rels/" + std::string(name) + ".rels";
}
}  // namespace

std::string resolve_part_name(std::string_view source_part, std::string_view target) {
  // An absolute target is used as it is. A relative one is joined to the source part's folder.
  std::string path = target.starts_with('/') ? std::string(target)
                                             : std::string(folder_of(source_part)) + "/" + std::string(target);
  std::vector<std::string_view> segments;
  std::string_view rest = path;
  while (!rest.empty()) {
    auto slash = rest.find('/');
    std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    // Empty segments (from leading or doubled slashes) and "." are dropped, and ".." removes one
    // segment but never climbs above the root. Source "xl/workbook.xml" with target
    // "../docProps/app.xml" resolves to "docProps/app.xml".
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
      continue;
    }
    segments.push_back(segment);
  }
  std::string resolved;
  for (std::string_view segment : segments) {
    if (!resolved.empty()) resolved += '/';
    resolved += segment;
  }
  return resolved;
}

std::expected<std::vector<Relationship>, std::string> read_relationships(ZipArchive& archive, std::string_view part) {
  // An empty part name stands for the package itself.
  std::string name = part.empty() ? "_rels/.rels" : relationships_part_name(part);
  // A part with no relationships part has no relationships; that is not an error.
  if (!archive.contains(name)) return std::vector<Relationship>{};
  auto text = archive.read(name);
  if (!text) return std::unexpected(text.error());
  auto xml = XmlPart::parse(std::move(*text));
  if (!xml) return std::unexpected(xml.error());

  std::vector<Relationship> relationships;
  for (pugi::xml_node node : (*xml)->root().children()) {
    if (local_name(node.name()) != "Relationship") continue;
    // External targets are not parts of the package, so they are skipped.
    if (std::string_view(attribute_named(node, "TargetMode").value()) == "External") continue;
    std::string_view type = attribute_named(node, "Type").value();
    // Only the type's last path segment is kept, which is the "officeDocument" that main_part_name
    // looks for.
    if (auto slash = type.rfind('/'); slash != std::string_view::npos) type.remove_prefix(slash + 1);
    relationships.push_back({attribute_named(node, "Id").value(), std::string(type),
                             resolve_part_name(part, attribute_named(node, "Target").value())});
  }
  return relationships;
}

std::expected<std::string, std::string> main_part_name(ZipArchive& archive) {
  auto relationships = read_relationships(archive, "");
  if (!relationships) return std::unexpected(relationships.error());
  const Relationship* main = find_by_type(*relationships, "officeDocument");
  if (main == nullptr) return std::unexpected("The package names no main part");
  return main->target;
}

// Returns the first match, as a pointer into the vector that is valid only while that vector is
// unchanged.
const Relationship* find_by_id(const std::vector<Relationship>& relationships, std::string_view id) {
  for (const Relationship& relationship : relationships) {
    if (relationship.id == id) return &relationship;
  }
  return nullptr;
}

// Returns the first relationship of that type, with the same pointer lifetime as find_by_id.
const Relationship* find_by_type(const std::vector<Relationship>& relationships, std::string_view type) {
  for (const Relationship& relationship : relationships) {
    if (relationship.type == type) return &relationship;
  }
  return nullptr;
}

}  // namespace corvane::sheets
