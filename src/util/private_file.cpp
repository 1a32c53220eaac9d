/*
 * Whole-file reads and writes on raw POSIX descriptors, each owned by a FileDescriptor so that
 * early returns close it. Reads size their buffer from fstat and fill it through read_into.
 * Writers loop until every byte is out, then close explicitly. Each failure answers errno's text
 * through system_error_text.
 */
#include "util/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "util/file_descriptor.h"

namespace corvane {

namespace {

// Must run right after the failing call, before anything else can change errno.
std::unexpected<std::string> last_error() { return std::unexpected(system_error_text(errno)); }

template <typename Buffer>
std::expected<Buffer, std::string> read_file_into(const std::filesystem::path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return last_error();
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return last_error();
  if (S_ISDIR(info.st_mode)) return std::unexpected(system_error_text(EISDIR));
  // Sized from fstat, so bytes appended after that are not read; an empty file gives an empty
  // buffer.
  Buffer buffer(static_cast<std::size_t>(info.st_size));
  auto got = read_into(file.get(), buffer.data(), buffer.size());
  if (!got) return std::unexpected(got.error());
  if (*got != buffer.size()) {
    // The file shrank while being read; never hand out a zero-padded tail.
    Buffer exact(*got);
    std::memcpy(exact.data(), buffer.data(), *got);
    return exact;
  }
  return buffer;
}

}  // namespace

std::expected<std::size_t, std::string> read_into(int fd, std::uint8_t* out, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    // A short read is not the end: the loop asks again for the rest, and EINTR retries the same
    // call.
    ssize_t got = ::read(fd, out + done, size - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    // Zero means end of file, so the count can fall short of size when the file is shorter.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

std::string system_error_text(int code) { return std::system_category().message(code); }

std::expected<void, std::string> write_private_file(const std::filesystem::path& path,
                                                    std::span<const std::uint8_t> bytes) {
  // O_TRUNC empties an existing file before any byte is written, so a failed write leaves it
  // partial.
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (file.get() < 0) return last_error();
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = ::write(file.get(), bytes.data() + done, bytes.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    done += static_cast<std::size_t>(wrote);
  }
  if (file.close() != 0) return last_error();
  return {};
}

std::expected<void, std::string> copy_private_file(const std::filesystem::path& from,
                                                   const std::filesystem::path& to) {
  FileDescriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.get() < 0) return last_error();
  struct stat info {};
  if (::fstat(source.get(), &info) != 0) return last_error();
  // Checked before the target is opened, so copying a folder leaves `to` untouched.
  if (S_ISDIR(info.st_mode)) return std::unexpected(system_error_text(EISDIR));
  FileDescriptor target(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (target.get() < 0) return last_error();
  // A file that was there already keeps its mode through O_CREAT.
  if (::fchmod(target.get(), S_IRUSR | S_IWUSR) != 0) return last_error();
  // A 64 KiB buffer on the stack; each round reads up to that much and writes all of it before the
  // next.
  std::uint8_t buffer[64 * 1024];
  for (;;) {
    auto got = read_into(source.get(), buffer, sizeof buffer);
    if (!got) return std::unexpected(got.error());
    if (*got == 0) break;
    std::size_t done = 0;
    while (done < *got) {
      ssize_t wrote = ::write(target.get(), buffer + done, *got - done);
      if (wrote < 0) {
        if (errno == EINTR) continue;
        return last_error();
      }
      done += static_cast<std::size_t>(wrote);
    }
  }
  if (target.close() != 0) return last_error();
  return {};
}

std::expected<void, std::string> flush_to_disk(const std::filesystem::path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return last_error();
  if (::fsync(file.get()) != 0) return last_error();
  if (file.close() != 0) return last_error();
  return {};
}

std::expected<void, std::string> create_private_dirs(const std::filesystem::path& path) {
  std::filesystem::path partial;
  // Walks the path one component at a time; e.g. a/b/c makes a, then a/b, then a/b/c, passing over
  // EEXIST for parts already there.
  for (const auto& part : path) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return last_error();
  }
  struct stat info {};
  // A plain file of that name also gives EEXIST, so the full path is checked to be a folder.
  if (::stat(path.c_str(), &info) != 0) return last_error();
  if (!S_ISDIR(info.st_mode)) return std::unexpected(system_error_text(ENOTDIR));
  return {};
}

std::expected<std::vector<std::uint8_t>, std::string> read_whole_file(const std::filesystem::path& path) {
  return read_file_into<std::vector<std::uint8_t>>(path);
}

std::expected<SecretBytes, std::string> read_secret_file(const std::filesystem::path& path) {
  return read_file_into<SecretBytes>(path);
}

}  // namespace corvane
