// The one-time values of a sign-in (OAuth 2.0 with PKCE, RFC 7636), all in
// the URL-safe base64 alphabet without "=" padding.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

struct PkceValues {
  std::string verifier;   // 32 random bytes: 43 characters
  std::string challenge;  // SHA-256 of the verifier's characters: 43 characters (method S256)
  std::string state;      // 16 random bytes: 22 characters
};

// Fresh values from the operating system's random source.
PkceValues make_pkce_values();

std::string base64url(std::span<const std::uint8_t> bytes);

// The S256 challenge of `verifier`.
std::string code_challenge(std::string_view verifier);

}  // namespace corvane
