/*
 * Clears every decrypted copy by deleting the data folder's tmp folder recursively, discarding any
 * error.
 */
#include "documents/document_copies.h"

#include <system_error>

#include "runtime/data_folder.h"

namespace corvane {

void remove_document_copies(const std::filesystem::path& data_dir) {
  std::error_code ignored;
  std::filesystem::remove_all(data_dir / kTmpFolderName, ignored);
}

}  // namespace corvane
