/*
 * Encrypts and decrypts with AES-256-GCM through OpenSSL's EVP interface. seal lays out its result
 * as the encrypted bytes followed by the tag, and open splits that layout from the end, so the two
 * must change together. The nonce is not part of the sealed text and has to be kept by the caller.
 * Each call makes its own cipher context, freed on every return path, so calls share no context.
 */
#include "security/aes_gcm.hpp"

#include <algorithm>
#include <limits>
#include <memory>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "security/openssl_error.hpp"

namespace tessera::security::aes_gcm {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// GCM's limit on one message: 2^32 - 2 blocks of 16 bytes.
constexpr unsigned long long kMaxPlaintext = ((1ULL << 32) - 2) * 16;

}  // namespace

// The key must hold 32 bytes, as the cipher reads that many whatever the view's size. A nonce must
// not repeat under one key, or GCM loses both secrecy and authenticity.
Result<std::string> seal(std::string_view key, std::string_view nonce, std::string_view plaintext) {
    if (plaintext.size() > kMaxPlaintext) return fail("plaintext longer than the mode's limit");
    // EVP takes int lengths: feed large inputs in pieces.
    constexpr std::size_t kChunk = 1u << 30;
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce loaded, since the length decides how many nonce bytes are read.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1) {
        return fail(openssl_error("cipher setup failed"));
    }
    std::string out(plaintext.size() + kTagSize, '\0');
    std::size_t written = 0;
    // A text of 2.5 GiB goes in as pieces of 1, 1 and 0.5 GiB; an empty one skips the loop and
    // yields just the tag.
    for (std::size_t offset = 0; offset < plaintext.size(); offset += kChunk) {
        const std::size_t piece = std::min(kChunk, plaintext.size() - offset);
        int produced = 0;
        if (EVP_EncryptUpdate(ctx.get(), bytes(out) + written, &produced, bytes(plaintext) + offset,
                              static_cast<int>(piece)) != 1) {
            return fail(openssl_error("encryption refused the plaintext"));
        }
        written += static_cast<std::size_t>(produced);
    }
    int produced = 0;
    if (EVP_EncryptFinal_ex(ctx.get(), bytes(out) + written, &produced) != 1) {
        return fail(openssl_error("encryption could not finish"));
    }
    written += static_cast<std::size_t>(produced);
    // The tag can be read only after EncryptFinal, and goes right behind the last encrypted byte.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, bytes(out) + written) != 1) {
        return fail(openssl_error("the tag could not be produced"));
    }
    out.resize(written + kTagSize);
    return out;
}

std::optional<std::string> open(std::string_view key, std::string_view nonce, std::string_view sealed) {
    // The data goes to EVP in a single call here, so its length must fit an int. Exactly 16 bytes
    // is acceptable input: a tag over an empty plaintext.
    if (sealed.size() < kTagSize || sealed.size() - kTagSize > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    const std::string_view data = sealed.substr(0, sealed.size() - kTagSize);
    std::string tag(sealed.substr(data.size()));
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1) {
        openssl_error("");
        return std::nullopt;
    }
    std::string plain(data.size() + kTagSize, '\0');
    int produced = 0, finished = 0;
    // The && chain fixes the order: decrypt, hand over the expected tag, then let DecryptFinal
    // compare it.
    const bool authentic =
        EVP_DecryptUpdate(ctx.get(), bytes(plain), &produced, bytes(data), static_cast<int>(data.size())) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, bytes(tag)) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + produced, &finished) == 1;
    if (!authentic) {
        // The tag only fails at the end, after the bytes were already decrypted: wipe them.
        OPENSSL_cleanse(plain.data(), plain.size());
        openssl_error("");
        return std::nullopt;
    }
    plain.resize(static_cast<std::size_t>(produced + finished));
    return plain;
}

}  // namespace tessera::security::aes_gcm
