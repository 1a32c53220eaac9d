/*
 * Serves page files from a canonicalized folder: a URL path is resolved inside it and read whole,
 * falling back to index.html when it escapes or names no regular file.
 */
#include "folder_page.h"

#include <fstream>
#include <sstream>

namespace corvane::devhost {

namespace {

namespace fs = std::filesystem;

std::optional<std::string> read_regular_file(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream body;
  body << in.rdbuf();
  return std::move(body).str();
}

// The canonical path of `url_path` inside `root`, or nullopt when it resolves
// outside of it.
std::optional<fs::path> inside(const fs::path& root, std::string_view url_path) {
  std::error_code error;
  // relative_path drops the leading slash so root / "/app.js" stays under root; weakly_canonical
  // resolves links and ".." even for missing files.
  const fs::path candidate = fs::weakly_canonical(root / fs::path(url_path).relative_path(), error);
  if (error) return std::nullopt;
  const fs::path relative = candidate.lexically_relative(root);
  // A path like "/../x" gives a relative path starting with ".." and is refused.
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  return candidate;
}

}  // namespace

std::optional<FolderPageFile> read_folder_page_file(const fs::path& dir, std::string_view url_path) {
  std::error_code error;
  const fs::path root = fs::canonical(dir, error);
  if (error) return std::nullopt;
  if (auto path = inside(root, url_path)) {
    if (auto body = read_regular_file(*path)) return FolderPageFile{std::string(url_path), std::move(*body)};
  }
  if (auto index = read_regular_file(root / "index.html")) return FolderPageFile{"/index.html", std::move(*index)};
  return std::nullopt;
}

}  // namespace corvane::devhost
