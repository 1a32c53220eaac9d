// libFuzzer target for the small records read from files: the vault file
// (parse_meta), a backup's manifest (parse_manifest), a sealed blob
// (decrypt_blob) and RFC 3339 times (read_rfc3339_unix), one per run
// (CORVANE_FUZZ_READER = vault_file, manifest, sealed_blob or rfc3339).
// Besides the sanitizers it stops on a record that does not read back as
// itself once written, a blob that does not open as what was sealed, and a
// time outside the years that can be written or that does not read back.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "backup/manifest.h"
#include "backup/rfc3339_reading.h"
#include "crypto/sealed_box.h"
#include "crypto/vault_file.h"
#include "fuzz_support.h"
#include "util/rfc3339_time.h"

namespace {

using corvane::fuzzing::check;

// 0000-01-01T00:00:00Z and 9999-12-31T23:59:59Z, widened by the largest offsets.
constexpr std::int64_t kEarliest = -62'167'219'200 - 86'400;
constexpr std::int64_t kLatest = 253'402'300'799 + 86'400;

void read_vault_file(std::string_view text) {
  auto meta = corvane::parse_meta(text);
  if (!meta) return;
  auto again = corvane::parse_meta(corvane::serialize_meta(*meta));
  check(again && *again == *meta);
}

void read_manifest(std::string_view text) {
  auto manifest = corvane::parse_manifest(text);
  if (manifest) check(corvane::parse_manifest(corvane::serialize_manifest(*manifest)) == *manifest);
}

const corvane::SecretBytes& fuzz_key() {
  static constexpr std::array<std::uint8_t, 32> kRaw = [] {
    std::array<std::uint8_t, 32> raw{};
    raw.fill(0x2A);
    return raw;
  }();
  static const corvane::SecretBytes key{std::span<const std::uint8_t>(kRaw)};
  return key;
}

// Opening is fuzzed from the seeds, blobs sealed under the fuzz key; what is
// sealed must open as itself.
void read_sealed_blob(std::span<const std::uint8_t> bytes) {
  (void)corvane::decrypt_blob(fuzz_key(), bytes);
  auto sealed = corvane::encrypt_blob(fuzz_key(), bytes);
  check(sealed.has_value());
  auto reopened = corvane::decrypt_blob(fuzz_key(), *sealed);
  check(reopened && std::ranges::equal(reopened->view(), bytes));
}

void read_time(std::string_view text) {
  auto seconds = corvane::read_rfc3339_unix(text);
  if (!seconds) return;
  check(*seconds >= kEarliest && *seconds <= kLatest);
  // rfc3339_utc writes a system_clock time: nanoseconds, so 1678 to 2261.
  constexpr std::int64_t kClockSeconds = std::numeric_limits<std::int64_t>::max() / 1'000'000'000 - 1;
  if (*seconds < -kClockSeconds || *seconds > kClockSeconds) return;
  const std::chrono::system_clock::time_point moment{std::chrono::seconds(*seconds)};
  check(corvane::read_rfc3339_unix(corvane::rfc3339_utc(moment)) == seconds);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string_view reader = corvane::fuzzing::fuzzed_reader();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (reader == "vault_file") {
    read_vault_file(text);
  } else if (reader == "manifest") {
    read_manifest(text);
  } else if (reader == "sealed_blob") {
    read_sealed_blob(std::span(data, size));
  } else if (reader == "rfc3339") {
    read_time(text);
  } else {
    check(false);
  }
  return 0;
}
