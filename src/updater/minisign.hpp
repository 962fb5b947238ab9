#pragma once
// minisign signatures: Ed25519 over the file ("Ed", legacy) or over its BLAKE2b-512 digest
// ("ED", prehashed), plus the global signature that binds the trusted comment.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace tessera::updater::minisign {

struct PublicKey {
    std::array<std::uint8_t, 8> key_id{};
    std::array<std::uint8_t, 32> key{};
};

// The configured key: the Base64 of a whole public-key file (comment line and key line), or
// the key line alone.
Result<PublicKey> parse_public_key(std::string_view configured);

struct Signature {
    bool prehashed = false;
    std::array<std::uint8_t, 8> key_id{};
    std::array<std::uint8_t, 64> signature{};
    std::string trusted_comment;
    std::array<std::uint8_t, 64> global_signature{};
};

// The text of a .minisig file.
Result<Signature> parse_signature_file(std::string_view text);

// Succeeds only when the key id matches, the signature covers `data` and the global signature
// covers the trusted comment.
Result<void> verify(const PublicKey& key, const Signature& signature, std::string_view data);

// The release manifest carries the signature file as Base64; this decodes, parses and verifies.
Result<void> verify_base64_signature(const PublicKey& key, std::string_view signature_base64, std::string_view data);

}  // namespace tessera::updater::minisign
