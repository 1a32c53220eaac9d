/*
 * Parses package parts with pugixml, in place, and provides helpers that match elements and
 * attributes by local name, so the readers can walk a part whatever namespace prefixes its writer
 * chose.
 */
#include "sheets/xml_part.h"

#include <cstring>

namespace corvane::sheets {

std::expected<std::unique_ptr<XmlPart>, std::string> XmlPart::parse(std::string text) {
  // text_ is filled before parsing, so the in-place parse points into storage the part owns.
  std::unique_ptr<XmlPart> part(new XmlPart);
  part->text_ = std::move(text);
  // White space is kept: in a cell's text a lone space between two runs counts.
  constexpr unsigned kOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_ws_pcdata;
  pugi::xml_parse_result result =
      part->document_.load_buffer_inplace(part->text_.data(), part->text_.size(), kOptions, pugi::encoding_auto);
  // A parse that succeeds but yields no root element also fails, so root() is never null on a
  // returned part.
  if (!result || !part->root()) return std::unexpected(std::string("Not well-formed XML: ") + result.description());
  return part;
}

std::string_view local_name(const char* name) {
  std::string_view full(name);
  // Keeps what follows the last colon; a name without a colon comes back whole.
  if (auto colon = full.rfind(':'); colon != std::string_view::npos) full.remove_prefix(colon + 1);
  return full;
}

pugi::xml_node child_named(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node child : parent.children()) {
    // Text, comments and processing instructions are skipped; only elements can match.
    if (child.type() == pugi::node_element && local_name(child.name()) == name) return child;
  }
  return {};
}

pugi::xml_attribute attribute_named(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_attribute attribute : node.attributes()) {
    // A prefixed attribute such as "r:id" matches "id"; when several attributes share a local
    // name, the first one in document order wins.
    if (local_name(attribute.name()) == name) return attribute;
  }
  return {};
}

std::string direct_text(pugi::xml_node node) {
  std::string text;
  for (pugi::xml_node child : node.children()) {
    // Text broken up by comments or CDATA is joined; the text of nested elements is not included.
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  }
  return text;
}

}  // namespace corvane::sheets
