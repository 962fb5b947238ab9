/*
 * Encrypts and decrypts text values for callers that exchange base64. Keys, nonces and sealed
 * bytes are converted here, while aes_gcm works on raw bytes; the first step that fails ends the
 * call with its own text.
 */
#include "security/cipher.hpp"

#include "core/base64.hpp"
#include "core/utf8_text.hpp"
#include "security/aes_gcm.hpp"
#include "core/random_bytes.hpp"

namespace tessera::security {

namespace {

constexpr const char* kWrongKeySize = "Encryption key must be 32 bytes";

}  // namespace

Result<EncryptResult> encrypt_value(const std::string& plaintext, const std::string& key_base64) {
    auto key = base64::decode(key_base64);
    if (!key) return fail("Invalid key: " + key.error());
    // Checked before seal, which would read 32 bytes whatever the key's length.
    if (key.value().size() != aes_gcm::kKeySize) return fail(kWrongKeySize);
    // A new nonce for each call, returned beside the ciphertext because decryption needs the same
    // one.
    auto nonce = random_bytes(aes_gcm::kNonceSize);
    if (!nonce) return fail("Encryption failed: " + nonce.error());
    auto sealed = aes_gcm::seal(key.value(), nonce.value(), plaintext);
    if (!sealed) return fail("Encryption failed: " + sealed.error());
    // For "hello", 5 bytes and the 16-byte tag make 21, or 28 base64 characters; the 12-byte nonce
    // takes 16.
    return EncryptResult{base64::encode(sealed.value()), base64::encode(nonce.value())};
}

Result<std::string> decrypt_value(const std::string& ciphertext, const std::string& nonce,
                                  const std::string& key_base64) {
    // The order of these checks decides which message the page sees.
    auto key = base64::decode(key_base64);
    if (!key) return fail("Invalid key: " + key.error());
    auto sealed = base64::decode(ciphertext);
    if (!sealed) return fail("Invalid ciphertext: " + sealed.error());
    auto nonce_bytes = base64::decode(nonce);
    if (!nonce_bytes) return fail("Invalid nonce: " + nonce_bytes.error());
    if (key.value().size() != aes_gcm::kKeySize) return fail(kWrongKeySize);
    if (nonce_bytes.value().size() != aes_gcm::kNonceSize) return fail("Nonce must be 12 bytes");

    auto plain = aes_gcm::open(key.value(), nonce_bytes.value(), sealed.value());
    // A wrong key, a wrong nonce, altered data and input shorter than a tag all end in this one
    // message.
    if (!plain) return fail("Cannot decrypt this value");
    if (auto problem = utf8_problem(*plain)) return fail("Decrypted value is not valid UTF-8: " + *problem);
    return std::move(*plain);
}

}  // namespace tessera::security
