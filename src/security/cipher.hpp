/*
 * Declares encryption and decryption of a string under a Base64 key; decrypting takes the same key
 * plus both strings that encryption returned.
 */
#pragma once
#include <string>

#include "core/result.hpp"

namespace tessera::security {

struct EncryptResult {
    std::string ciphertext;  // standard Base64
    std::string nonce;       // standard Base64
};

Result<EncryptResult> encrypt_value(const std::string& plaintext, const std::string& key_base64);
Result<std::string> decrypt_value(const std::string& ciphertext, const std::string& nonce,
                                  const std::string& key_base64);

}  // namespace tessera::security
