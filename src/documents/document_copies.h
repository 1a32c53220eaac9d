// The decrypted copies doc_open hands to the system's opener live in the data
// folder's tmp folder, one folder of their own each, for as long as the
// ledger stays unlocked in this run.
#pragma once

#include <filesystem>

namespace corvane {

// Removes every copy (the whole tmp folder). A missing folder or a failed
// removal is ignored.
void remove_document_copies(const std::filesystem::path& data_dir);

}  // namespace corvane
