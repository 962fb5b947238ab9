/*
 * Checks password hashing from two sides: hashes made by hash_password must have a fixed form and
 * verify, and strings made elsewhere are given to verify_password. foreign_hash calls libargon2
 * directly, so those strings do not depend on the code under test, while phc assembles strings by
 * hand to vary one part at a time. The answers fall into three groups that callers must keep
 * apart: true for a match, false for a wrong password or a hash that cannot be used, and an error
 * for text that breaks the format.
 */
#include "security/password_hash.hpp"

#include <argon2.h>
#include <gtest/gtest.h>

#include <string>

namespace tessera::security {
namespace {

// A PHC string made by libargon2 itself, as another program would store it.
std::string foreign_hash(const std::string& password, argon2_type type, argon2_version version, uint32_t passes,
                         uint32_t memory_kib, uint32_t lanes) {
    const std::string salt = "a salt made elsewhere";
    const size_t output = 32;
    // argon2_encodedlen counts the terminating null as well, so the buffer is one character longer
    // than the text and is cut at the null below.
    std::string encoded(argon2_encodedlen(passes, memory_kib, lanes, salt.size(), output, type), '\0');
    const int status = argon2_hash(passes, memory_kib, lanes, password.data(), password.size(), salt.data(),
                                   salt.size(), nullptr, output, encoded.data(), encoded.size(), type, version);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a string.
    EXPECT_EQ(status, ARGON2_OK) << argon2_error_message(status);
    encoded.resize(encoded.find('\0'));
    return encoded;
}

TEST(PasswordHash, NewHashesHaveTheFixedFormAndVerify) {
    auto first = hash_password("correct horse");
    auto second = hash_password("correct horse");
    ASSERT_TRUE(first.ok() && second.ok());
    // The head up to the '$' before the salt has 31 characters. A 16-byte salt takes 22 characters
    // of unpadded Base64 and a 32-byte output takes 43, so 31 + 22 + 1 + 43 = 97.
    EXPECT_EQ(first.value().size(), 97u);
    EXPECT_TRUE(first.value().starts_with("$argon2id$v=19$m=19456,t=2,p=1$")) << first.value();
    // The same password gives two different strings because each hash has its own salt, so hashes
    // cannot be compared as text and have to go through verify_password.
    EXPECT_NE(first.value(), second.value());
    for (const auto& hash : {first.value(), second.value()}) {
        EXPECT_TRUE(verify_password("correct horse", hash).value());
        EXPECT_FALSE(verify_password("correct horse ", hash).value());
        EXPECT_FALSE(verify_password("Correct horse", hash).value());
    }
}

TEST(PasswordHash, EmptyAndNonAsciiPasswordsAreHashedAsGiven) {
    // The explicit length 10 keeps the null byte and the "inside" after it.
    for (const std::string& password : {std::string(), std::string("pässwörd 🔑"), std::string("nul\0inside", 10)}) {
        auto hash = hash_password(password);
        ASSERT_TRUE(hash.ok());
        EXPECT_TRUE(verify_password(password, hash.value()).value()) << password;
        // The added "x" also exposes a password cut at its null byte: both texts would then shrink
        // to "nul" and wrongly match.
        EXPECT_FALSE(verify_password(password + "x", hash.value()).value()) << password;
    }
}

// Every parameter comes from the string, so hashes made with other settings still verify.
TEST(PasswordHash, VerifiesForeignArgon2Strings) {
    struct Case {
        argon2_type type;
        argon2_version version;
        uint32_t passes, memory, lanes;
        const char* prefix;
    } cases[] = {
        {Argon2_id, ARGON2_VERSION_13, 3, 65536, 4, "$argon2id$v=19$m=65536,t=3,p=4$"},
        {Argon2_i, ARGON2_VERSION_13, 2, 4096, 1, "$argon2i$v=19$"},
        {Argon2_d, ARGON2_VERSION_13, 2, 4096, 2, "$argon2d$v=19$"},
        {Argon2_id, ARGON2_VERSION_10, 2, 4096, 1, "$argon2id$v=16$"},
        {Argon2_i, ARGON2_VERSION_10, 1, 1024, 1, "$argon2i$v=16$"},
    };
    for (const auto& c : cases) {
        const std::string hash = foreign_hash("s3cret", c.type, c.version, c.passes, c.memory, c.lanes);
        // Makes sure the library wrote the intended variant and version before the verdict counts.
        // The version is printed in decimal, so 0x13 appears as 19 and 0x10 as 16.
        ASSERT_TRUE(hash.starts_with(c.prefix)) << hash;
        EXPECT_TRUE(verify_password("s3cret", hash).value()) << hash;
        EXPECT_FALSE(verify_password("s3cret!", hash).value()) << hash;
    }
    // A string of one variant does not verify as another.
    std::string as_argon2d = foreign_hash("s3cret", Argon2_i, ARGON2_VERSION_13, 2, 4096, 1);
    // "$argon2i" and "$argon2d" both have 8 characters, so only the variant changes. Salt, costs
    // and output stay, but Argon2d computes a different output from them.
    as_argon2d.replace(0, 8, "$argon2d");
    EXPECT_FALSE(verify_password("s3cret", as_argon2d).value());
}

TEST(PasswordHash, StringsWithoutAVersionAreArgon2Version16) {
    std::string hash = foreign_hash("pw", Argon2_id, ARGON2_VERSION_10, 2, 4096, 1);
    // Removes the five characters "v=16$", so "$argon2id$v=16$m=4096" becomes "$argon2id$m=4096".
    // The output was computed with version 16, so assuming 19 for the missing field would not
    // match.
    const std::string unversioned = hash.replace(hash.find("v=16$"), 5, "");
    EXPECT_TRUE(verify_password("pw", unversioned).value()) << unversioned;
}

constexpr const char* kSalt = "c29tZXNhbHRzb21lc2FsdA";  // 16 bytes
constexpr const char* kOutput = "K0mN1Xoa1qmJRIqJ1XbxQdnUzV9dr9Gh6zoemRDCxrk";  // 32 bytes

// The defaults are a well-formed salt and output, so a case that passes only a head differs from a
// proper string in the head alone.
std::string phc(const std::string& head, const std::string& salt = kSalt, const std::string& output = kOutput) {
    return head + "$" + salt + "$" + output;
}

TEST(PasswordHash, MalformedStringsAreErrors) {
    const std::string head = "$argon2id$v=19$m=19456,t=2,p=1";
    // Each entry breaks the grammar itself: a missing '$', a wrong case, a leading zero or sign, a
    // repeated or empty parameter, or bad Base64. For the stray bits, six characters carry 36 bits
    // but only 32 fill whole bytes, so the last 4 must be zero: a final 'A' is 0, while 'B' is 1.
    // Nine characters leave one over after two groups of four, and 6 bits cannot make a byte.
    const std::string cases[] = {
        "",
        "argon2id$v=19$m=19456,t=2,p=1$c2FsdA$aGFzaA",
        "$",
        "$Argon2id$v=19$m=19456,t=2,p=1$" + std::string(kSalt) + "$" + kOutput,
        "$argon2id$v=1x$m=19456,t=2,p=1$" + std::string(kSalt) + "$" + kOutput,
        "$argon2id$v=019$m=19456,t=2,p=1$" + std::string(kSalt) + "$" + kOutput,
        phc("$argon2id$v=19$m=19456,t=2,p"),
        phc("$argon2id$v=19$m=19456,,t=2,p=1"),
        phc("$argon2id$v=19$m=19456,t=2,t=2,p=1"),
        phc("$argon2id$v=19$m=,t=2,p=1"),
        phc("$argon2id$v=19$m=19456,t=two,p=1"),
        phc("$argon2id$v=19$m=019456,t=2,p=1"),
        phc("$argon2id$v=19$m=+19456,t=2,p=1"),
        phc(head, "c2Fs dA"),
        phc(head, "c2FsdA=="),
        phc(head, "c2FsdAA.ZQ"),   // '.' is not Base64
        phc(head, "c2FsdB"),       // stray bits in the last character
        phc(head, "c2FsdAAAA"),    // impossible length
        phc(head, kSalt, "aGFzaA=="),
        phc(head, kSalt, "aGFza-A"),
        phc(head, kSalt, ""),
        phc(head, "", kOutput),
        phc(head) + "$extra",
        phc(head) + "\n",
    };
    for (const auto& text : cases) {
        auto verdict = verify_password("pw", text);
        ASSERT_FALSE(verdict.ok()) << "accepted: " << text;
        EXPECT_TRUE(verdict.error().starts_with("Invalid password hash format: ")) << verdict.error();
        // The prefix alone is not enough: a reason has to follow it.
        EXPECT_GT(verdict.error().size(), std::string("Invalid password hash format: ").size()) << text;
    }
}

TEST(PasswordHash, WellFormedButUnusableStringsAreFalse) {
    // These follow the grammar but name another scheme, lack a part, or carry values that cannot
    // be used. Numbers too long for an integer belong here too, since their digits are well
    // formed. Argon2 needs 8 KiB per lane, so 16 lanes need at least 128 and m=64 falls short. It
    // also needs a salt of at least 8 bytes and an output of at least 4.
    const std::string cases[] = {
        "$scrypt$ln=16,r=8,p=1$aM15713r3Xsvxbi31lqr1Q$nFNh2CVHVjNldFVKDHDlm4CbdRSCdEBsjjJxD+iCs5E",
        "$pbkdf2-sha256$i=29000$N2ZPLc.ZE8JxWqNpre.t$rJVUmLO6c6Q8XC7V7q",
        "$argon2$v=19$m=19456,t=2,p=1$" + std::string(kSalt) + "$" + kOutput,
        phc("$argon2id$v=18$m=19456,t=2,p=1"),
        phc("$argon2id$v=99999999999999999999999$m=19456,t=2,p=1"),
        phc("$argon2id$v=19$m=19456,t=2"),
        phc("$argon2id$v=19$m=19456,t=2,p=1,keyid=abc"),
        phc("$argon2id$v=19$m=19456,t=0,p=1"),
        phc("$argon2id$v=19$m=19456,t=2,p=0"),
        phc("$argon2id$v=19$m=7,t=2,p=1"),       // less than 8 KiB per lane
        phc("$argon2id$v=19$m=64,t=2,p=16"),     // likewise, with many lanes
        phc("$argon2id$v=19$m=4194304,t=2,p=1"),  // 4 GiB
        phc("$argon2id$v=19$m=65537,t=1,p=1"),    // just over the memory limit
        phc("$argon2id$v=19$m=4096,t=9,p=1"),     // just over the pass limit
        phc("$argon2id$v=19$m=99999999999999999999999,t=2,p=1"),
        phc("$argon2id$v=19$m=19456,t=1000000,p=1"),
        phc("$argon2id$v=19$m=19456,t=2,p=255"),
        phc("$argon2id$v=19$m=19456,t=2,p=1", "c2FsdA"),      // salt of 4 bytes
        phc("$argon2id$v=19$m=19456,t=2,p=1", kSalt, "aGk"),  // output of 2 bytes
        "$argon2id$v=19$m=19456,t=2,p=1$" + std::string(kSalt),
        "$argon2id$v=19$m=19456,t=2,p=1",
        "$argon2id$v=19",
        "$argon2id",
    };
    for (const auto& text : cases) {
        auto verdict = verify_password("pw", text);
        // Separates the two kinds of refusal: an error here would mean that the string was taken
        // for malformed.
        ASSERT_TRUE(verdict.ok()) << text << ": " << verdict.error();
        EXPECT_FALSE(verdict.value()) << text;
    }
}

}  // namespace
}  // namespace tessera::security
