/*
 * Looks up request paths in the embedded page files by exact path and falls back to index.html. It
 * also picks a Content-Type from the path's extension.
 */
#include "shell/page_files.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace corvane {

namespace {

// A linear scan with exact, case-sensitive comparison. The path must already be stripped of any
// query.
const EmbeddedFile* find_file(std::string_view path) {
  for (const EmbeddedFile& file : page_files()) {
    if (file.path == path) return &file;
  }
  return nullptr;
}

const EmbeddedFile& index_file() {
  // Looked up once. If it is missing, the static stays null and every call throws again.
  static const EmbeddedFile* index = find_file("/index.html");
  if (index == nullptr) throw std::logic_error("the embedded page has no index.html");
  return *index;
}

}  // namespace

// For example, "/settings/drive" names no file, so index.html's bytes are served for it.
const EmbeddedFile& served_page_file(std::string_view path) {
  const EmbeddedFile* file = find_file(path);
  return file != nullptr ? *file : index_file();
}

std::string_view mime_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kTypes{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".woff2", "font/woff2"},
      {".wasm", "application/wasm"},
  }};
  // Compares suffixes case-sensitively, in table order. "/a.PNG" matches nothing and falls through
  // to octet-stream.
  for (const auto& [extension, type] : kTypes) {
    if (path.ends_with(extension)) return type;
  }
  return "application/octet-stream";
}

}  // namespace corvane
