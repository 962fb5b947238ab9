#include "security/password_hash.hpp"

#include <charconv>
#include <cstdint>
#include <optional>

#include <argon2.h>
#include <openssl/crypto.h>

#include "security/phc_string.hpp"
#include "core/random_bytes.hpp"

namespace tessera::security {

namespace {

// What new hashes use.
constexpr std::uint32_t kMemoryKiB = 19456;
constexpr std::uint32_t kPasses = 2;
constexpr std::uint32_t kLanes = 1;
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kOutputSize = 32;

// What a stored hash may ask for. The string comes from a file anyone with access to the
// folder can edit, and verification runs on the window's thread, so a forged string must not
// make the host allocate gigabytes or spin for seconds: the dearest string admitted
// (64 MiB, 8 passes) costs under a second on a modest machine, about 14 times a new hash.
constexpr std::uint64_t kMaxMemoryKiB = 64 * 1024;
constexpr std::uint64_t kMaxPasses = 8;
constexpr std::uint64_t kMaxLanes = 16;

struct Argon2Settings {
    argon2_type type;
    argon2_version version;
    std::uint32_t memory_kib;
    std::uint32_t passes;
    std::uint32_t lanes;
    std::string salt;
    std::string expected;
};

std::optional<argon2_type> type_named(const std::string& id) {
    if (id == "argon2id") return Argon2_id;
    if (id == "argon2i") return Argon2_i;
    if (id == "argon2d") return Argon2_d;
    return std::nullopt;
}

std::optional<argon2_version> version_named(const std::optional<std::string>& version) {
    // Strings from before versions were written are Argon2 1.0.
    if (!version || *version == "16") return ARGON2_VERSION_10;
    if (*version == "19") return ARGON2_VERSION_13;
    return std::nullopt;
}

// Malformed → failure; a decimal too large for any use → nullopt inside the value.
Result<std::optional<std::uint64_t>> decimal(const std::string& name, const std::string& text) {
    const bool canonical = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos &&
                           (text.size() == 1 || text[0] != '0');
    if (!canonical) return fail("parameter " + name + " is not a decimal number");
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::optional<std::uint64_t>{};
    return std::optional<std::uint64_t>{value};
}

// The settings a well-formed Argon2 string asks for; nullopt when they cannot be used; a
// failure when the string is malformed after all (bad numbers, bad Base64).
Result<std::optional<Argon2Settings>> argon2_settings(const PhcString& phc) {
    using Maybe = std::optional<Argon2Settings>;
    // Another algorithm's fields follow its own rules: only their grammar was checked.
    const auto type = type_named(phc.id);
    if (!type) return Maybe{};

    std::optional<std::uint64_t> memory, passes, lanes;
    bool unknown_parameter = false;
    for (const auto& [name, text] : phc.parameters) {
        std::optional<std::uint64_t>* slot = name == "m" ? &memory : name == "t" ? &passes : name == "p" ? &lanes : nullptr;
        if (slot == nullptr) {
            unknown_parameter = true;
            continue;
        }
        auto value = decimal(name, text);
        if (!value) return fail(value.error());
        *slot = value.value() ? *value.value() : UINT64_MAX;
    }
    std::optional<std::string> salt, expected;
    if (phc.salt) {
        auto decoded = phc_base64_decode(*phc.salt);
        if (!decoded) return fail("salt: " + decoded.error());
        salt = std::move(decoded).value();
    }
    if (phc.hash) {
        auto decoded = phc_base64_decode(*phc.hash);
        if (!decoded) return fail("hash: " + decoded.error());
        expected = std::move(decoded).value();
    }

    const auto version = version_named(phc.version);
    const bool usable = version && !unknown_parameter && memory && passes && lanes &&
                        *passes >= ARGON2_MIN_TIME && *passes <= kMaxPasses &&
                        *lanes >= ARGON2_MIN_LANES && *lanes <= kMaxLanes &&
                        *memory >= 8 * *lanes && *memory <= kMaxMemoryKiB &&
                        salt && salt->size() >= ARGON2_MIN_SALT_LENGTH &&
                        expected && expected->size() >= ARGON2_MIN_OUTLEN;
    if (!usable) return Maybe{};
    return Maybe{Argon2Settings{*type, *version, static_cast<std::uint32_t>(*memory), static_cast<std::uint32_t>(*passes),
                                static_cast<std::uint32_t>(*lanes), std::move(*salt), std::move(*expected)}};
}

}  // namespace

Result<std::string> hash_password(const std::string& password) {
    auto salt = random_bytes(kSaltSize);
    if (!salt) return fail("Failed to hash password: " + salt.error());
    std::string output(kOutputSize, '\0');
    const int status = argon2_hash(kPasses, kMemoryKiB, kLanes, password.data(), password.size(), salt.value().data(),
                                   salt.value().size(), output.data(), output.size(), nullptr, 0, Argon2_id,
                                   ARGON2_VERSION_13);
    if (status != ARGON2_OK) return fail(std::string("Failed to hash password: ") + argon2_error_message(status));
    return "$argon2id$v=19$m=" + std::to_string(kMemoryKiB) + ",t=" + std::to_string(kPasses) +
           ",p=" + std::to_string(kLanes) + "$" + phc_base64_encode(salt.value()) + "$" + phc_base64_encode(output);
}

Result<bool> verify_password(const std::string& password, const std::string& phc_hash) {
    auto phc = parse_phc(phc_hash);
    if (!phc) return fail("Invalid password hash format: " + phc.error());
    auto settings = argon2_settings(phc.value());
    if (!settings) return fail("Invalid password hash format: " + settings.error());
    if (!settings.value()) return false;

    const Argon2Settings& s = *settings.value();
    std::string actual(s.expected.size(), '\0');
    const int status = argon2_hash(s.passes, s.memory_kib, s.lanes, password.data(), password.size(), s.salt.data(),
                                   s.salt.size(), actual.data(), actual.size(), nullptr, 0, s.type, s.version);
    // Limits the library rejects (a salt or output longer than it takes) make the hash unusable.
    if (status != ARGON2_OK) return false;
    const bool equal = CRYPTO_memcmp(actual.data(), s.expected.data(), actual.size()) == 0;
    OPENSSL_cleanse(actual.data(), actual.size());
    return equal;
}

}  // namespace tessera::security
