/*
 * Reads a file the user picked into SecretBytes, but only when it stays the same regular file of
 * the same size from the first stat to the last byte read. It stats the path, opens it without
 * blocking, and compares the descriptor's identity and size with that stat. It then reads exactly
 * the reported size plus one probe byte and stats again.
 */
#include "documents/document_source.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "util/file_descriptor.h"
#include "util/private_file.h"

namespace corvane {

namespace {

std::unexpected<std::string> refused(const char* text) { return std::unexpected(std::string(text)); }

// Device and inode together identify a file, so a path swapped for another file between stat and
// open is caught.
bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

std::expected<SecretBytes, std::string> read_document_source(const std::filesystem::path& path) {
  struct stat stated {};
  if (::stat(path.c_str(), &stated) != 0) return std::unexpected(system_error_text(errno));
  if (!S_ISREG(stated.st_mode)) return refused(kNotARegularFileText);
  const auto size = static_cast<std::uint64_t>(stated.st_size);
  if (size > kMaxDocumentSize) return refused(kDocumentTooLargeText);

  // O_NONBLOCK: the path may name a FIFO by now, and opening one to read
  // waits for a writer that may never come.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return std::unexpected(system_error_text(errno));
  struct stat opened {};
  if (::fstat(file.get(), &opened) != 0) return std::unexpected(system_error_text(errno));
  if (!S_ISREG(opened.st_mode)) return refused(kNotARegularFileText);
  if (!same_file(stated, opened) || opened.st_size != stated.st_size) return refused(kChangedWhileReadText);

  SecretBytes bytes(static_cast<std::size_t>(size));
  auto got = read_into(file.get(), bytes.data(), bytes.size());
  if (!got) return std::unexpected(got.error());
  // A one-byte probe read past the expected end shows a file longer than its size; the probe byte
  // is wiped because it may hold document content.
  std::uint8_t beyond = 0;
  auto more = read_into(file.get(), &beyond, 1);
  sodium_memzero(&beyond, sizeof beyond);
  if (!more) return std::unexpected(more.error());

  struct stat after {};
  if (::fstat(file.get(), &after) != 0) return std::unexpected(system_error_text(errno));
  if (after.st_size != stated.st_size) return refused(kChangedWhileReadText);
  if (*got != bytes.size() || *more != 0) return refused(kSizeNotAsReportedText);
  return bytes;
}

}  // namespace corvane
