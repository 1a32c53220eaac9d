/*
 * Implements the four document commands on top of sealed blob files in the docs folder, each doing
 * its file work through run_blocking. doc_store reads and seals a picked file into a new blob.
 * doc_open and doc_export go through read_blob, which resolves the path, reads the sealed bytes
 * and decrypts them with a key derived freshly by derive_documents_key. doc_delete needs only
 * resolve_blob_path.
 */
#include "documents/document_store.h"

#include <sodium.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "crypto/sealed_box.h"
#include "documents/document_names.h"
#include "documents/document_source.h"
#include "documents/orphaned_blobs.h"
#include "runtime/data_folder.h"
#include "runtime/runtime.h"
#include "util/private_file.h"
#include "util/text.h"
#include "util/uuid.h"

namespace corvane {

namespace {

constexpr std::string_view kDocumentsKeyLabel = "nolt/documents/v1";
// Pins the label's length, so an edit to the label fails to compile; the derived key, and every
// blob sealed under it, depend on these exact bytes.
static_assert(kDocumentsKeyLabel.size() == 17);

// Falls back to "document" when the name has no last component, as with "dir/" or an empty name,
// or when that component is not valid UTF-8.
std::string name_or_document(std::string_view name) {
  auto last = last_path_component(name);
  if (!last || lossy_utf8(*last) != *last) return "document";
  return std::string(*last);
}

std::filesystem::path docs_dir(const AppState& state) { return state.data_dir / kDocsFolderName; }

}  // namespace

std::expected<std::filesystem::path, std::string> resolve_blob_path(const AppState& state, std::string_view blob_id) {
  if (!is_valid_blob_id(blob_id)) return std::unexpected(std::string("invalid blob id"));
  return docs_dir(state) / (std::string(blob_id) + ".bin");
}

std::expected<SecretBytes, std::string> derive_documents_key(AppState& state) {
  auto key = state.key.lock();
  if (!key) return std::unexpected(key.error());
  // The lock answers a poisoned-lock error; an empty key slot behind it means no ledger is open.
  if (!**key) return std::unexpected(std::string("locked"));
  SecretBytes documents_key(crypto_hash_sha256_BYTES);
  crypto_hash_sha256_state hash;
  crypto_hash_sha256_init(&hash);
  crypto_hash_sha256_update(&hash, reinterpret_cast<const unsigned char*>(kDocumentsKeyLabel.data()),
                            kDocumentsKeyLabel.size());
  crypto_hash_sha256_update(&hash, (**key)->data(), (**key)->size());
  crypto_hash_sha256_final(&hash, documents_key.data());
  // The hash state held ledger-key material, so it is zeroed before the key is returned.
  sodium_memzero(&hash, sizeof hash);
  return documents_key;
}

std::expected<SecretBytes, std::string> read_blob(AppState& state, std::string_view blob_id) {
  auto path = resolve_blob_path(state, blob_id);
  if (!path) return std::unexpected(path.error());
  auto sealed = read_whole_file(*path);
  if (!sealed) return std::unexpected(sealed.error());
  auto key = derive_documents_key(state);
  if (!key) return std::unexpected(key.error());
  return decrypt_blob(*key, *sealed);
}

Answer doc_store(CommandContext& context, std::string path) {
  AppState& state = context.state;
  return run_blocking([&state, path]() -> Answer {
    auto plaintext = read_document_source(path);
    if (!plaintext) return std::unexpected(plaintext.error());
    // The size is taken here because the plaintext is wiped below.
    const std::uint64_t size = plaintext->size();
    auto key = derive_documents_key(state);
    if (!key) return std::unexpected(key.error());
    auto sealed = encrypt_blob(*key, plaintext->view());
    // Both secrets are wiped before the sealing result is checked, so they are cleared whether or
    // not sealing failed.
    key->wipe();
    plaintext->wipe();
    if (!sealed) return std::unexpected(sealed.error());
    if (auto made = create_private_dirs(docs_dir(state)); !made) return std::unexpected(made.error());
    std::string blob_id = new_uuid_text();
    auto blob_path = resolve_blob_path(state, blob_id);
    if (!blob_path) return std::unexpected(blob_path.error());
    // The id is remembered before the file exists, so an orphan sweep running meanwhile cannot
    // remove the blob being written.
    remember_stored_blob(state, blob_id);
    if (auto wrote = write_private_file(*blob_path, *sealed); !wrote) return std::unexpected(wrote.error());
    // The answer's name is the picked path's last component, and its MIME type follows that name's
    // extension.
    std::string file_name = name_or_document(path);
    nlohmann::ordered_json stored;
    stored["blob_id"] = blob_id;
    stored["file_name"] = file_name;
    stored["size"] = size;
    stored["mime"] = lookup_mime_type(file_name);
    return stored;
  });
}

Answer doc_open(CommandContext& context, std::string blob_id, std::string file_name) {
  AppState& state = context.state;
  // The folder is chosen outside the blocking task so that the cleanup below can remove it after a
  // failure inside that task.
  const std::filesystem::path folder = state.data_dir / kTmpFolderName / new_uuid_text();
  auto written = run_blocking([&state, &folder, blob_id, file_name]() -> std::expected<std::string, std::string> {
    std::string copy_name = name_or_document(file_name);
    // Backslashes become underscores, and name_or_document leaves no "/", so the copy stays
    // directly inside its own folder.
    for (char& c : copy_name) {
      if (c == '\\') c = '_';
    }
    if (auto made = create_private_dirs(folder); !made) return std::unexpected(made.error());
    auto plaintext = read_blob(state, blob_id);
    if (!plaintext) return std::unexpected(plaintext.error());
    std::filesystem::path copy = folder / copy_name;
    if (auto wrote = write_private_file(copy, plaintext->view()); !wrote) return std::unexpected(wrote.error());
    return copy.string();
  });
  // The opener is asked only when the copy was written; otherwise the task's error goes down the
  // same failure path.
  auto opened = written ? context.platform.opener.open(*written) : std::unexpected(written.error());
  if (!opened) {
    // A copy no opener took would stay readable until the next lock.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return std::unexpected(opened.error());
  }
  return nullptr;
}

Answer doc_export(CommandContext& context, std::string blob_id, std::string dest) {
  AppState& state = context.state;
  return run_blocking([&state, blob_id, dest]() -> Answer {
    auto plaintext = read_blob(state, blob_id);
    if (!plaintext) return std::unexpected(plaintext.error());
    if (auto wrote = write_private_file(dest, plaintext->view()); !wrote) return std::unexpected(wrote.error());
    return nullptr;
  });
}

Answer doc_delete(CommandContext& context, std::string blob_id) {
  AppState& state = context.state;
  return run_blocking([&state, blob_id]() -> Answer {
    auto path = resolve_blob_path(state, blob_id);
    if (!path) return std::unexpected(path.error());
    struct stat info {};
    // Any lstat failure, a missing blob included, answers success; lstat does not follow links, so
    // a blob path that is a symlink is itself unlinked.
    if (::lstat(path->c_str(), &info) != 0) return nullptr;
    if (::unlink(path->c_str()) != 0) return std::unexpected(system_error_text(errno));
    return nullptr;
  });
}

// Each entry pairs a command name with its argument names, listed in the order of the handler's
// parameters.
std::vector<Command> document_commands() {
  return {
      make_command<std::string>("doc_store", {"path"}, doc_store),
      make_command<std::string, std::string>("doc_open", {"blobId", "fileName"}, doc_open),
      make_command<std::string, std::string>("doc_export", {"blobId", "dest"}, doc_export),
      make_command<std::string>("doc_delete", {"blobId"}, doc_delete),
  };
}

}  // namespace corvane
