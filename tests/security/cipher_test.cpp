/*
 * Checks encrypt_value() and decrypt_value(), which exchange key, nonce and ciphertext as Base64
 * text. Sealing yields a ciphertext ending in a 16-byte tag and a 12-byte nonce, and both go back
 * into decryption with the same key. Failures are compared as exact messages or fixed prefixes, so
 * the tests pin down the wording and also which check speaks first.
 */
#include "security/cipher.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/base64.hpp"

namespace tessera::security {
namespace {

// The size counts raw bytes before encoding, so key_of(32) is a valid key of 44 characters and
// key_of(16) decodes well but is too short.
std::string key_of(std::size_t size, char fill = 'k') { return base64::encode(std::string(size, fill)); }

const std::string kKey = key_of(32);
const std::string kOtherKey = key_of(32, 'x');

TEST(Cipher, EmptyPlaintextIsTheBareTagAndComesBack) {
    auto sealed = encrypt_value("", kKey);
    ASSERT_TRUE(sealed.ok()) << sealed.error();
    // With no plaintext only the 16-byte tag remains, and Base64 turns 16 bytes into 24
    // characters. The 12-byte nonce becomes 16 characters without padding.
    EXPECT_EQ(sealed.value().ciphertext.size(), 24u);
    EXPECT_EQ(sealed.value().nonce.size(), 16u);
    auto plain = decrypt_value(sealed.value().ciphertext, sealed.value().nonce, kKey);
    ASSERT_TRUE(plain.ok()) << plain.error();
    EXPECT_EQ(plain.value(), "");
}

TEST(Cipher, RoundTripsNonAsciiTextWithFreshNonces) {
    using namespace std::string_literals;
    // The s suffix builds the string from the literal's full length; from a plain char pointer it
    // would end at the NUL.
    const std::string text = "Grüße, 東京, an emoji 🔐 and a NUL \0 inside"s;
    auto first = encrypt_value(text, kKey);
    auto second = encrypt_value(text, kKey);
    ASSERT_TRUE(first.ok() && second.ok());
    // Same text and same key must still give different nonces, because reusing a nonce under one
    // key breaks the protection of an authenticated stream cipher.
    EXPECT_NE(first.value().nonce, second.value().nonce);
    EXPECT_NE(first.value().ciphertext, second.value().ciphertext);
    // The ciphertext is as long as the text in bytes, not characters, plus the 16-byte tag.
    EXPECT_EQ(base64::decode(first.value().ciphertext).value().size(), text.size() + 16);
    for (const auto& sealed : {first.value(), second.value()}) {
        auto plain = decrypt_value(sealed.ciphertext, sealed.nonce, kKey);
        ASSERT_TRUE(plain.ok()) << plain.error();
        EXPECT_EQ(plain.value(), text);
    }
}

// Flips one character of a Base64 text into another letter that keeps it canonical.
std::string altered(std::string text, std::size_t at) {
    // The replacement always differs from the old character, even when that was already an A.
    text[at] = text[at] == 'A' ? 'B' : 'A';
    return text;
}

TEST(Cipher, AnythingThatDoesNotAuthenticateIsRefused) {
    auto sealed = encrypt_value("top secret value", kKey);
    ASSERT_TRUE(sealed.ok());
    const auto& [ciphertext, nonce] = sealed.value();
    const std::string other_nonce = base64::encode(std::string(12, 'n'));
    // The plaintext "top secret value" is 16 bytes, so dropping the first 16 leaves just the tag:
    // long enough to be tried, but made for other data.
    const std::string tag_only = base64::encode(base64::decode(ciphertext).value().substr(16));
    const std::string shorter_than_tag = base64::encode(std::string(15, 't'));

    // The sealed value is 32 bytes, or 44 characters. The tag case changes character 36, which
    // begins at byte 27 and so lies within the tag at bytes 16 to 31. It also stays clear of the
    // padding, so the text still decodes and the refusal comes from authentication.
    struct Case {
        const char* what;
        std::string ciphertext, nonce, key;
    } cases[] = {
        {"altered first character", altered(ciphertext, 0), nonce, kKey},
        {"altered tag", altered(ciphertext, ciphertext.size() - 8), nonce, kKey},
        {"other key", ciphertext, nonce, kOtherKey},
        {"other nonce", ciphertext, other_nonce, kKey},
        {"truncated to the tag", tag_only, nonce, kKey},
        {"shorter than a tag", shorter_than_tag, nonce, kKey},
        {"empty ciphertext", "", nonce, kKey},
    };
    for (const auto& c : cases) {
        auto plain = decrypt_value(c.ciphertext, c.nonce, c.key);
        ASSERT_FALSE(plain.ok()) << c.what;
        // All the cases share one message, so a caller cannot tell a wrong key from altered data.
        EXPECT_EQ(plain.error(), "Cannot decrypt this value") << c.what;
    }
}

TEST(Cipher, DecryptChecksInTheirOrder) {
    auto sealed = encrypt_value("x", kKey);
    ASSERT_TRUE(sealed.ok());
    const std::string good_ct = sealed.value().ciphertext, good_nonce = sealed.value().nonce;
    const std::string short_key = key_of(16), long_nonce = base64::encode(std::string(16, 'n'));

    // Rows with two faults fix the order: the key's text is decoded before the ciphertext's and
    // that before the nonce's, and the key's length is checked before the nonce's. An empty key is
    // valid Base64 for zero bytes, so it fails on length, not on decoding.
    struct Case {
        const char* what;
        std::string ciphertext, nonce, key, message;  // a message ending in ": " is a prefix
    } cases[] = {
        {"bad key wins over bad ciphertext and nonce", "*", "*", "*", "Invalid key: "},
        {"bad ciphertext wins over bad nonce", "*", "*", kKey, "Invalid ciphertext: "},
        {"nonce with a line break", good_ct, good_nonce.substr(0, 8) + "\n" + good_nonce.substr(8), kKey, "Invalid nonce: "},
        {"nonce missing its padding", good_ct, "AAAAAAAAAAAAAAAAAAAAAA", kKey, "Invalid nonce: "},
        {"short key wins over a nonce of the wrong length", good_ct, long_nonce, short_key, "Encryption key must be 32 bytes"},
        {"nonce of 16 bytes", good_ct, long_nonce, kKey, "Nonce must be 12 bytes"},
        {"empty key", good_ct, good_nonce, "", "Encryption key must be 32 bytes"},
    };
    for (const auto& c : cases) {
        auto plain = decrypt_value(c.ciphertext, c.nonce, c.key);
        ASSERT_FALSE(plain.ok()) << c.what;
        if (c.message.ends_with(": ")) {
            EXPECT_TRUE(plain.error().starts_with(c.message)) << c.what << ": " << plain.error();
            // The message must be longer than its prefix, so that the decoder's own reason follows
            // it.
            EXPECT_GT(plain.error().size(), c.message.size()) << c.what << ": the decoder's reason is missing";
        } else {
            EXPECT_EQ(plain.error(), c.message) << c.what;
        }
    }
}

TEST(Cipher, EncryptRefusesBadKeys) {
    auto invalid = encrypt_value("x", "not base64!");
    ASSERT_FALSE(invalid.ok());
    EXPECT_EQ(invalid.error().rfind("Invalid key: ", 0), 0u) << invalid.error();
    auto short_key = encrypt_value("x", key_of(16));
    ASSERT_FALSE(short_key.ok());
    EXPECT_EQ(short_key.error(), "Encryption key must be 32 bytes");
}

TEST(Cipher, PlaintextThatIsNotUtf8IsReportedAfterAuthentication) {
    // Encryption accepts any bytes; only decryption insists on UTF-8. "ok " fills offsets 0 to 2,
    // and the lead byte at 3 is followed by 0x28, which is no continuation byte.
    auto sealed = encrypt_value(std::string("ok \xC3\x28 bad"), kKey);
    ASSERT_TRUE(sealed.ok());
    auto plain = decrypt_value(sealed.value().ciphertext, sealed.value().nonce, kKey);
    ASSERT_FALSE(plain.ok());
    EXPECT_EQ(plain.error(), "Decrypted value is not valid UTF-8: invalid UTF-8 sequence at offset 3");
}

}  // namespace
}  // namespace tessera::security
