/*
 * Seals the workspace key's text into a small JSON envelope and opens it again. Both directions
 * derive the same binding key from the machine id and user id, use it for one AES-GCM call and
 * wipe it. Sealing adds a fresh nonce and stores it beside the ciphertext, because opening needs
 * it again. Opening also takes a bare key, and it checks the envelope's shape before any key is
 * derived.
 */
#include "security/key_file.hpp"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include "core/base64.hpp"
#include "security/aes_gcm.hpp"
#include "security/openssl_error.hpp"
#include "core/random_bytes.hpp"

namespace tessera::security::key_file {

namespace {

constexpr int kVersion = 1;
// Part of the key derivation: with a different value here, files sealed earlier no longer open.
constexpr const char* kSalt = "tessera .keyfile";
constexpr std::size_t kWorkspaceKeySize = 32;

// Strips whitespace at both ends. For "ab\n" the first kept index is 0 and the last is 1, so two
// characters remain; a blank text returns early because there is no first index to count from.
std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Tries the paths in order and takes the first that opens and holds more than whitespace, so an
// empty first file falls through to the second.
Result<std::string> machine_id() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::stringstream content;
        content << in.rdbuf();
        if (std::string id = trimmed(content.str()); in && !id.empty()) return id;
    }
    return fail("the machine id cannot be read");
}

// HKDF-SHA256 over the machine id, with the user id as context: another machine or another
// account derives another key.
Result<std::string> binding_key() {
    auto id = machine_id();
    if (!id) return fail(id.error());
    // For user 1000 this is "uid 1000 v1". The version is part of the derivation, so raising
    // kVersion changes the derived key as well as the number in the envelope.
    std::string info = "uid " + std::to_string(::getuid()) + " v" + std::to_string(kVersion);
    std::unique_ptr<EVP_KDF, decltype(&EVP_KDF_free)> kdf(EVP_KDF_fetch(nullptr, "HKDF", nullptr), EVP_KDF_free);
    if (!kdf) return fail(openssl_error("HKDF is not available"));
    std::unique_ptr<EVP_KDF_CTX, decltype(&EVP_KDF_CTX_free)> ctx(EVP_KDF_CTX_new(kdf.get()), EVP_KDF_CTX_free);
    std::string salt = kSalt;
    // A local array because OpenSSL's parameter constructor takes a non-const pointer; size 0
    // makes it measure the string itself.
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, id.value().data(), id.value().size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, salt.data(), salt.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, info.data(), info.size()),
        OSSL_PARAM_construct_end(),
    };
    // Sized in advance: the derivation fills exactly key.size() bytes of this buffer.
    std::string key(aes_gcm::kKeySize, '\0');
    if (!ctx || EVP_KDF_derive(ctx.get(), reinterpret_cast<unsigned char*>(key.data()), key.size(), params) != 1) {
        return fail(openssl_error("key derivation failed"));
    }
    return key;
}

// Decides by decoded length, so Base64 text of any size other than 32 bytes is not a key.
bool is_bare_key(const std::string& content) {
    auto decoded = base64::decode(content);
    return decoded.ok() && decoded.value().size() == kWorkspaceKeySize;
}

}  // namespace

Result<std::string> seal(const std::string& key_text) {
    auto key = binding_key();
    if (!key) return fail(key.error());
    // The binding key is the same on every call for one account, and GCM must not see a nonce
    // twice under one key, so each seal draws a new one.
    auto nonce = random_bytes(aes_gcm::kNonceSize);
    if (!nonce) return fail(nonce.error());
    auto sealed = aes_gcm::seal(key.value(), nonce.value(), key_text);
    // Wiped before the result is checked, so the failure path leaves no copy in this buffer
    // either.
    OPENSSL_cleanse(key.value().data(), key.value().size());
    if (!sealed) return fail(sealed.error());
    nlohmann::ordered_json envelope = {
        {"version", kVersion},
        {"nonce", base64::encode(nonce.value())},
        {"ciphertext", base64::encode(sealed.value())},
    };
    return envelope.dump();
}

Result<std::string> open(const std::string& content) {
    // A bare key needs no binding key, so it opens even where the machine id cannot be read.
    if (is_bare_key(content)) return content;

    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested
    // next.
    const auto envelope = nlohmann::json::parse(content, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object()) return fail("not a key file");
    const auto version = envelope.find("version");
    if (version == envelope.end() || !version->is_number_integer()) return fail("not a key file");
    // Checked before the other fields, so an envelope with another layout is reported by its
    // version and not as malformed.
    if (*version != kVersion) return fail("unsupported key file version " + version->dump());
    const auto nonce_text = envelope.find("nonce"), ciphertext_text = envelope.find("ciphertext");
    if (nonce_text == envelope.end() || !nonce_text->is_string() || ciphertext_text == envelope.end() ||
        !ciphertext_text->is_string()) {
        return fail("not a key file");
    }
    auto nonce = base64::decode(nonce_text->get<std::string>());
    auto sealed = base64::decode(ciphertext_text->get<std::string>());
    if (!nonce || !sealed || nonce.value().size() != aes_gcm::kNonceSize) return fail("the key file is damaged");

    auto key = binding_key();
    if (!key) return fail(key.error());
    auto key_text = aes_gcm::open(key.value(), nonce.value(), sealed.value());
    OPENSSL_cleanse(key.value().data(), key.value().size());
    // A wrong key and altered bytes both fail GCM's tag check in the same way, so the message has
    // to name both causes.
    if (!key_text) return fail("the key file belongs to another machine or account, or is damaged");
    if (!is_bare_key(*key_text)) return fail("the key file is damaged");
    return std::move(*key_text);
}

}  // namespace tessera::security::key_file
