#pragma once
// AES-256-GCM with empty associated data and a 16-byte tag appended to the encrypted bytes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace tessera::security::aes_gcm {

inline constexpr std::size_t kKeySize = 32;
inline constexpr std::size_t kNonceSize = 12;
inline constexpr std::size_t kTagSize = 16;

// Encrypted bytes followed by the tag. Fails with the cipher's own reason.
Result<std::string> seal(std::string_view key, std::string_view nonce, std::string_view plaintext);

// The plaintext, or nothing when the key, nonce or data do not authenticate. Nothing decrypted
// before the tag check is ever handed out.
std::optional<std::string> open(std::string_view key, std::string_view nonce, std::string_view sealed);

}  // namespace tessera::security::aes_gcm
