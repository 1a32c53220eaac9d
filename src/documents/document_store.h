// The document store: files sealed under the documents key as
// docs/<blob id>.bin in the data folder.
//
// The documents key is SHA-256 of the label "nolt/documents/v1" followed by
// the 32-byte ledger key. The label names the former edition so that blobs
// brought over from it still open; it must never change. The key is derived
// under the AppState.key lock for each operation and never stored.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "crypto/secret_bytes.h"
#include "documents/document_source.h"
#include "runtime/command.h"
#include "state/app_state.h"

namespace corvane {

// docs/<blob id>.bin, or "invalid blob id".
[[nodiscard]] std::expected<std::filesystem::path, std::string> resolve_blob_path(const AppState& state,
                                                                                std::string_view blob_id);

// "locked" without a ledger key; "state poisoned" for a broken lock.
[[nodiscard]] std::expected<SecretBytes, std::string> derive_documents_key(AppState& state);

// The blob's plaintext, or the error of resolving, reading or opening it.
[[nodiscard]] std::expected<SecretBytes, std::string> read_blob(AppState& state, std::string_view blob_id);

// doc_store {path} -> {blob_id, file_name, size, mime}. Reads the file with
// read_document_source and answers its errors.
Answer doc_store(CommandContext& context, std::string path);
// doc_open {blobId, fileName}: a decrypted copy under tmp/<uuid>/, handed to
// the system opener; a copy the opener refused (or one half-written) is removed.
Answer doc_open(CommandContext& context, std::string blob_id, std::string file_name);
// doc_export {blobId, dest}
Answer doc_export(CommandContext& context, std::string blob_id, std::string dest);
// doc_delete {blobId}: a missing blob is not an error; needs no key.
Answer doc_delete(CommandContext& context, std::string blob_id);

std::vector<Command> document_commands();

}  // namespace corvane
