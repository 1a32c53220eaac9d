// libFuzzer target: any bytes as a backup archive, checked and unpacked into
// a scratch data folder the way restore_archive does it (validate_archive,
// then unpack_backup into a staging folder under backups). It unpacks what
// the validation refuses too, so that the unpacking sees every archive.
// Besides the sanitizers it stops on an unpacking that leaves in the folder
// anything but the ledger's own plain files, leaves anything behind when it
// fails, writes an entry past its bounds, or a manifest that does not read
// back as itself.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>

#include "backup/archive_unpacking.h"
#include "backup/archive_validation.h"
#include "backup/manifest.h"
#include "fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using corvane::fuzzing::check;

fs::path archive_path;
fs::path data_dir;

// Whether `relative` (inside the data folder) is something the unpacking may
// make: the staging folder, its docs folder and the ledger's files in them.
bool may_be_made(const fs::path& relative) {
  const std::string text = relative.string();
  static const std::set<std::string> folders = {"backups", "backups/staging", "backups/staging/docs"};
  if (folders.contains(text)) return true;
  if (text == "backups/staging/corvane.db" || text == "backups/staging/corvane.json") return true;
  return relative.parent_path() == "backups/staging/docs" &&
         corvane::is_restorable_blob_entry("docs/" + relative.filename().string());
}

void check_unpacked(bool unpacked, std::size_t archive_size) {
  std::uint64_t written = 0;
  for (const auto& entry : fs::recursive_directory_iterator(data_dir)) {
    const fs::path relative = fs::relative(entry.path(), data_dir);
    check(may_be_made(relative));
    check(!entry.is_symlink());
    check(entry.is_directory() || entry.is_regular_file());
    if (entry.is_regular_file()) written += entry.file_size();
    // A failed unpacking removes the staging folder whole.
    if (!unpacked) check(relative == "backups");
  }
  check(written <= std::max<std::uint64_t>(corvane::kFreeExpansionBytes, (archive_size + 1) * corvane::kMaxExpansion));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const fs::path scratch = corvane::fuzzing::scratch_folder();
  archive_path = scratch / "archive.zip";
  data_dir = scratch / "data";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(archive_path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    check(static_cast<bool>(out.flush()));
  }
  auto manifest = corvane::validate_archive(archive_path);
  if (manifest && *manifest) check(corvane::parse_manifest(corvane::serialize_manifest(**manifest)) == **manifest);

  fs::remove_all(data_dir);
  fs::create_directories(data_dir);
  auto unpacked = corvane::unpack_backup(archive_path, data_dir / "backups" / "staging");
  check_unpacked(unpacked.has_value(), size);
  fs::remove_all(data_dir);
  return 0;
}
