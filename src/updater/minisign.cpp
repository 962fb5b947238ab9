/*
 * Parses minisign keys and signature files and checks them with OpenSSL. Text is split into lines,
 * the Base64 lines are decoded and cut at fixed offsets into a PublicKey or Signature, and verify
 * then works on those and the data. It makes two Ed25519 checks with the same key: one over the
 * data or its digest, one over the first signature joined with the trusted comment. The parsers
 * test sizes and marks before filling their result, so a caller never gets a half-filled one.
 */
#include "updater/minisign.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include <openssl/err.h>
#include <openssl/evp.h>

#include "core/base64.hpp"

namespace tessera::updater::minisign {

namespace {

constexpr std::string_view kUntrustedPrefix = "untrusted comment:";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

// The views point into text, which must outlive them. A final newline adds no empty line, but
// blank lines in between are kept and count towards the callers' fixed indexes: "a\r\n\nb\n" gives
// "a", "" and "b".
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        auto line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

template <std::size_t N>
void copy_into(std::array<std::uint8_t, N>& out, std::string_view bytes) {
    // Copies N bytes without looking at the length of the input, so callers check the decoded size
    // first.
    std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes.data()), N, out.begin());
}

Result<PublicKey> parse_key_line(std::string_view line) {
    auto bytes = base64::decode(line);
    if (!bytes) return fail("the public key is not valid Base64: " + bytes.error());
    const std::string& raw = bytes.value();
    // 42 bytes in all: the two-letter algorithm mark, the key id from offset 2 and the key from
    // offset 10.
    if (raw.size() != 2 + 8 + 32 || raw.compare(0, 2, "Ed") != 0) return fail("the public key is not a minisign Ed25519 key");
    PublicKey key;
    copy_into(key.key_id, std::string_view(raw).substr(2, 8));
    copy_into(key.key, std::string_view(raw).substr(10, 32));
    return key;
}

struct PkeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

bool ed25519_verify(const PublicKey& key, const std::array<std::uint8_t, 64>& signature, std::string_view message) {
    std::unique_ptr<EVP_PKEY, PkeyDeleter> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.key.data(), key.key.size()));
    std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
    // Ed25519 does its own hashing, so no digest is named and the message goes in with a single
    // call. A failed step, including a null key or context, counts as a refusal.
    const bool ok = pkey && ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) == 1 &&
                    EVP_DigestVerify(ctx.get(), signature.data(), signature.size(),
                                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
    ERR_clear_error();  // a refused signature leaves an entry we do not report
    return ok;
}

Result<std::string> blake2b512(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_blake2b512(), nullptr) != 1) {
        ERR_clear_error();
        return fail("BLAKE2b-512 is not available");
    }
    return std::string(reinterpret_cast<const char*>(digest), size);
}

}  // namespace

Result<PublicKey> parse_public_key(std::string_view configured) {
    if (configured.empty()) return fail("no update public key is configured");
    auto decoded = base64::decode(configured);
    if (!decoded) return fail("the public key is not valid Base64: " + decoded.error());
    const std::string& file = decoded.value();
    // A bare key line decodes to bytes that start with "Ed" instead of the comment, so the
    // original Base64 is handed on and decoded again there.
    if (file.rfind(kUntrustedPrefix, 0) != 0) return parse_key_line(configured);
    const auto lines = lines_of(file);
    if (lines.size() < 2) return fail("the public key file has no key line");
    return parse_key_line(lines[1]);
}

Result<Signature> parse_signature_file(std::string_view text) {
    const auto lines = lines_of(text);
    // The order is fixed: comment, signature, trusted comment, global signature. Further lines are
    // ignored.
    if (lines.size() < 4 || lines[0].rfind(kUntrustedPrefix, 0) != 0 || lines[2].rfind(kTrustedPrefix, 0) != 0)
        return fail("the signature is not a minisign signature file");
    auto main = base64::decode(lines[1]);
    if (!main) return fail("the signature line is not valid Base64: " + main.error());
    const std::string_view raw = main.value();
    if (raw.size() != 2 + 8 + 64 || (raw.substr(0, 2) != "Ed" && raw.substr(0, 2) != "ED"))
        return fail("the signature is not a minisign Ed25519 signature");
    auto global = base64::decode(lines[3]);
    if (!global) return fail("the trusted comment's signature is not valid Base64: " + global.error());
    if (global.value().size() != 64) return fail("the trusted comment's signature has the wrong length");
    Signature signature;
    signature.prehashed = raw.substr(0, 2) == "ED";
    copy_into(signature.key_id, raw.substr(2, 8));
    copy_into(signature.signature, raw.substr(10, 64));
    // Stored without its prefix but otherwise unchanged, since the global signature is checked
    // over exactly these bytes.
    signature.trusted_comment = std::string(lines[2].substr(kTrustedPrefix.size()));
    copy_into(signature.global_signature, global.value());
    return signature;
}

Result<void> verify(const PublicKey& key, const Signature& signature, std::string_view data) {
    // Gives a wrong key its own message; the id proves nothing by itself, and the two checks below
    // decide.
    if (signature.key_id != key.key_id) return fail("the package was signed with a different key");
    std::string digest;
    if (signature.prehashed) {
        auto hashed = blake2b512(data);
        if (!hashed) return fail(hashed.error());
        digest = std::move(hashed).value();
    }
    // digest is declared outside the branch that fills it so that this view of it is still valid
    // here.
    if (!ed25519_verify(key, signature.signature, signature.prehashed ? std::string_view(digest) : data))
        return fail("the signature does not match the package");
    // The 64 raw signature bytes followed by the comment, so a trusted comment taken from another
    // signature file fails even under the same key.
    std::string global_message(reinterpret_cast<const char*>(signature.signature.data()), signature.signature.size());
    global_message += signature.trusted_comment;
    if (!ed25519_verify(key, signature.global_signature, global_message))
        return fail("the trusted comment's signature does not verify");
    return {};
}

Result<void> verify_base64_signature(const PublicKey& key, std::string_view signature_base64, std::string_view data) {
    auto file = base64::decode(signature_base64);
    if (!file) return fail("the signature is not valid Base64: " + file.error());
    auto signature = parse_signature_file(file.value());
    if (!signature) return fail(signature.error());
    return verify(key, signature.value(), data);
}

}  // namespace tessera::updater::minisign
