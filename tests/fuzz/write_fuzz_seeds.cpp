// Writes the seeds of a fuzz run that are not text: backup archives (a good
// one, the former edition's, hostile names, zip bombs) and blobs sealed under
// the fuzz target's key. Built without the code under test, from the test
// suite's own zip writers.
//   write_fuzz_seeds backup_archive|sealed_blob <folder>
#include <sodium.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/zip_bomb.h"
#include "support/zip_fixture.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

// The same vault text goes into every archive below, so the archives differ only in their other
// entries.
constexpr std::string_view kVault = R"({
  "version": 1,
  "kdf": {
    "m_cost": 65536,
    "t_cost": 3,
    "p_cost": 1
  },
  "pw_salt": "00112233445566778899aabbccddeeff",
  "pw_wrapped": "8f1c2d3e",
  "rc_salt": "ffeeddccbbaa99887766554433221100",
  "rc_wrapped": "4a5b6c7d",
  "created_at": "2025-12-06T05:46:40+00:00"
})";

// Only the schema number varies. good.zip gets 9 and newer.zip gets 10, so those two archives
// differ in this field and in good.zip's document entry.
std::string manifest(int schema) {
  return R"({"app_version":"0.2.0","schema":)" + std::to_string(schema) +
         R"(,"created_at":"2025-12-06T05:46:40+00:00","computer":"laptop","members":2,"transactions":5,"holdings":3})";
}

// Bytes that do not start like a plain SQLite file, as an encrypted one.
std::string encrypted_database() {
  // Each byte is (i * 131 + 7) & 0xFF, so the first two are 7 and 138. The text cannot begin with
  // the 16-byte SQLite header that plain-database.zip carries.
  std::string bytes(1024, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + 7) & 0xFF);
  return bytes;
}

void write_archives(const fs::path& folder) {
  const std::string vault(kVault);
  const std::string database = encrypted_database();
  const std::string blob = "docs/0f8e2a6c-1b3d-4e5f-8a9b-0c1d2e3f4a5b.bin";
  // The complete set is a manifest, the vault, the database and one document under docs/. The
  // other archives drop or change parts of it.
  corvane::testing::write_zip(folder / "good.zip", Entries{{"manifest.json", manifest(9)},
                                                           {"corvane.json", vault},
                                                           {"corvane.db", database},
                                                           {blob, "sealed document"}});
  // Only nolt.json and nolt.db, with no manifest and none of the names the good archive uses.
  corvane::testing::write_zip(folder / "former-edition.zip", Entries{{"nolt.json", vault}, {"nolt.db", database}});
  corvane::testing::write_zip(folder / "newer.zip",
                              Entries{{"manifest.json", manifest(10)}, {"corvane.json", vault}, {"corvane.db", database}});
  // The length 16 is needed because without it the constructor stops at the trailing NUL and the
  // entry holds 15 bytes, not the whole header.
  corvane::testing::write_zip(folder / "plain-database.zip",
                              Entries{{"corvane.json", vault}, {"corvane.db", std::string("SQLite format 3\0", 16)}});
  // Names that climb out with .., start at the root, use backslashes, nest below docs/, or end in
  // / as bare directory entries, one of them named like the database.
  corvane::testing::write_zip(folder / "hostile-names.zip", Entries{{"corvane.json", vault},
                                                                    {"corvane.db", database},
                                                                    {"../../escape.bin", "x"},
                                                                    {"docs/../../escape.bin", "x"},
                                                                    {"/tmp/absolute.bin", "x"},
                                                                    {"docs/..\\..\\windows.bin", "x"},
                                                                    {"docs/sub/deeper.bin", "x"},
                                                                    {"docs/under_score.bin", "x"},
                                                                    {"docs/", ""},
                                                                    {"corvane.db/", ""}});
  // A database of zeros many times its archive, and one longer than it says.
  corvane::testing::write_zip_bomb(folder / "bomb.zip", Entries{{"corvane.json", vault}},
                                   {{"corvane.db", 16 * corvane::testing::kZipBombBlock}});
  // Unlike bomb.zip, this entry carries a third value, 4096, besides its size of two blocks.
  corvane::testing::write_zip_bomb(folder / "lying.zip", Entries{{"corvane.json", vault}},
                                   {{"corvane.db", 2 * corvane::testing::kZipBombBlock, 4096}});
  std::vector<corvane::testing::ZipBomb> blobs;
  // Four entries, docs/blob-0.bin to docs/blob-3.bin, each one kZipBombBlock long, so the bulk
  // sits in documents rather than in the database.
  for (int n = 0; n < 4; ++n) blobs.push_back({"docs/blob-" + std::to_string(n) + ".bin", corvane::testing::kZipBombBlock});
  corvane::testing::write_zip_bomb(folder / "many-blobs.zip", Entries{{"corvane.json", vault}, {"corvane.db", database}},
                                   blobs);
}

// Sealed under the fuzz target's key (32 bytes of 0x2A): nonce, ciphertext, tag.
void write_sealed_blobs(const fs::path& folder) {
  // libsodium must be initialised before randombytes_buf and the encryption. A failure aborts
  // before any seed is written.
  if (sodium_init() < 0) std::abort();
  std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES> key{};
  key.fill(0x2A);
  int n = 0;
  for (const std::string& plaintext :
       std::vector<std::string>{"", "a", "the ledger key, 32 bytes long..", std::string(300, 'd')}) {
    // Room for the 24-byte nonce, a ciphertext as long as the plaintext, and the 16-byte tag. The
    // empty plaintext gives 40 bytes and "a" gives 41.
    std::string sealed(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + plaintext.size() +
                           crypto_aead_xchacha20poly1305_ietf_ABYTES,
                       '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    // A fresh random nonce for each blob, so the seed files differ from run to run even for the
    // same plaintext.
    randombytes_buf(out, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    crypto_aead_xchacha20poly1305_ietf_encrypt(out + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, nullptr,
                                               reinterpret_cast<const unsigned char*>(plaintext.data()),
                                               plaintext.size(), nullptr, 0, nullptr, out, key.data());
    // The whole string is written, zero bytes included, to sealed-0.bin through sealed-3.bin in
    // the order of the plaintexts above.
    std::ofstream(folder / ("sealed-" + std::to_string(n++) + ".bin"), std::ios::binary) << sealed;
  }
}

}  // namespace

// Returns 2 on a wrong argument count or an unknown kind, and 0 once the seeds are written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write_fuzz_seeds backup_archive|sealed_blob <folder>\n");
    return 2;
  }
  const std::string_view kind = argv[1];
  const fs::path folder = argv[2];
  // The folder is created before the kind is checked, so an unknown kind still leaves it behind.
  // create_directories throws if it cannot create it.
  fs::create_directories(folder);
  if (kind == "backup_archive") {
    write_archives(folder);
  } else if (kind == "sealed_blob") {
    write_sealed_blobs(folder);
  } else {
    std::fprintf(stderr, "unknown seeds: %s\n", argv[1]);
    return 2;
  }
  return 0;
}
