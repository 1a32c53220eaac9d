// XmlPart: one XML part of a spreadsheet package (xlsx or ods), parsed with
// pugixml. pugixml parses in place and keeps pointers into the text, so the
// part owns both and does not move.
//
// The parse expands no entities beyond the five predefined ones and character
// references (pugixml knows no DTDs), so a part cannot grow while parsed.
#pragma once

#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace corvane::sheets {

class XmlPart {
 public:
  // Fails with an error text when `text` is not well-formed XML.
  [[nodiscard]] static std::expected<std::unique_ptr<XmlPart>, std::string> parse(std::string text);

  XmlPart(const XmlPart&) = delete;
  XmlPart& operator=(const XmlPart&) = delete;

  [[nodiscard]] pugi::xml_node root() const { return document_.document_element(); }

 private:
  XmlPart() = default;
  std::string text_;
  pugi::xml_document document_;
};

// The name without its namespace prefix ("x:row" gives "row"). The xlsx
// readers match on local names: writers differ in the prefixes they choose.
[[nodiscard]] std::string_view local_name(const char* name);

// The first child element, or attribute, whose local name is `name`; a null
// handle when there is none.
[[nodiscard]] pugi::xml_node child_named(pugi::xml_node parent, std::string_view name);
[[nodiscard]] pugi::xml_attribute attribute_named(pugi::xml_node node, std::string_view name);

// The character data directly inside `node` (its text and CDATA children).
[[nodiscard]] std::string direct_text(pugi::xml_node node);

}  // namespace corvane::sheets
