/*
 * Hashes bytes with nettle's SHA-256 and combines several parts into one digest by hashing the
 * list of their digests.
 */
#include "companion/identity.h"

#include <nettle/sha2.h>

#include <cstdint>

namespace companion {

std::string sha256_hex(std::string_view bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  // The high four bits come first: the byte 0x3f is written "3f", and a small one keeps its
  // leading zero.
  for (const std::uint8_t b : digest) hex.append(1, kHex[b >> 4]).append(1, kHex[b & 15]);
  return hex;
}

std::string content_identity(std::initializer_list<std::string_view> parts) {
  std::string digests;
  for (const std::string_view part : parts) digests += sha256_hex(part) + "\n";
  return sha256_hex(digests);
}

}  // namespace companion
