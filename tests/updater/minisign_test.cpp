/*
 * Tests minisign verification with keys and signatures produced by the real CLI. The suite setup
 * makes two key pairs and one package, the tests sign that package as they need, and the helpers
 * pass the signature text through Base64 into the verifier, the form in which a release manifest
 * carries it. The refusal tests damage the data, the key id, the comment or the encoding, and the
 * expected error text shows which check stopped the package. The package file is shared between
 * tests, so they alter copies in memory and leave the file alone.
 */
#include "updater/minisign.hpp"

#include <gtest/gtest.h>

#include "core/base64.hpp"
#include "test_support.hpp"

namespace tessera::updater {
namespace {

using namespace test;

// One key pair, a second one and a signed package for the whole suite: key generation and
// signing run the real minisign CLI.
class MinisignVerification : public ::testing::Test {
protected:
    // The folder must exist first because the CLI writes both key pairs into it.
    static void SetUpTestSuite() {
        dir_ = new TempDir();
        signer_ = new KeyPair(KeyPair::generate(dir_->path(), "signer"));
        stranger_ = new KeyPair(KeyPair::generate(dir_->path(), "stranger"));
        package_ = *dir_ / "tessera-1.5.0";
        // The literal is split after \x7f because E is a hexadecimal digit and would otherwise be
        // read as part of the escape. The file has 17 + 100000 bytes.
        write_file(package_, std::string("\x7f" "ELF new program ") + std::string(100000, 'x'));
    }
    static void TearDownTestSuite() {
        delete signer_;
        delete stranger_;
        delete dir_;
    }

    // EXPECT is used because the fatal ASSERT macros return without a value and do not compile in
    // a function that returns a key.
    static minisign::PublicKey key_of(const KeyPair& pair) {
        auto key = minisign::parse_public_key(pair.configured());
        EXPECT_TRUE(key.ok()) << key.error();
        return key.value();
    }

    static Result<void> verify(const KeyPair& key, const std::string& signature_file, const std::string& data) {
        return minisign::verify_base64_signature(key_of(key), base64::encode(signature_file), data);
    }

    static inline TempDir* dir_ = nullptr;
    static inline KeyPair* signer_ = nullptr;
    static inline KeyPair* stranger_ = nullptr;
    static inline fs::path package_;
};

// Both signature kinds go through the same two steps: the parser must report the right kind, then
// the verifier must accept the untouched data.
TEST_F(MinisignVerification, AcceptsPrehashedAndLegacySignatures) {
    const auto data = read_file(package_);
    for (const bool legacy : {false, true}) {
        const auto signature = signer_->sign(package_, legacy);
        auto parsed = minisign::parse_signature_file(signature);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        EXPECT_EQ(parsed.value().prehashed, !legacy);
        // This text is the default comment of KeyPair::sign, so it proves the parser drops the
        // line's prefix.
        EXPECT_EQ(parsed.value().trusted_comment, "tessera test");
        auto verified = verify(*signer_, signature, data);
        EXPECT_TRUE(verified.ok()) << (legacy ? "legacy: " : "prehashed: ") << verified.error();
    }
}

TEST_F(MinisignVerification, RefusesATamperedPackage) {
    auto data = read_file(package_);
    // Flips one bit and keeps the length: the byte at 100017 / 2 = 50008 is an 'x' (0x78) and
    // becomes 'y' (0x79). The file on disk stays intact, so the signatures made below are good
    // ones for different data.
    data[data.size() / 2] ^= 1;
    for (const bool legacy : {false, true}) {
        auto verified = verify(*signer_, signer_->sign(package_, legacy), data);
        ASSERT_FALSE(verified.ok());
        EXPECT_EQ(verified.error(), "the signature does not match the package");
    }
    auto truncated = verify(*signer_, signer_->sign(package_), read_file(package_).substr(1));
    EXPECT_FALSE(truncated.ok());
}

TEST_F(MinisignVerification, RefusesAnotherKeysSignature) {
    // Both the key id and the signature itself are wrong here. The expected message shows that the
    // id is compared before the signature.
    auto verified = verify(*signer_, stranger_->sign(package_), read_file(package_));
    ASSERT_FALSE(verified.ok());
    EXPECT_EQ(verified.error(), "the package was signed with a different key");
}

TEST_F(MinisignVerification, RefusesAnotherKeyEvenWithAForgedKeyId) {
    // The stranger's signature relabelled with the signer's key id must still fail on the curve.
    auto signature = minisign::parse_signature_file(stranger_->sign(package_));
    ASSERT_TRUE(signature.ok());
    auto forged = signature.value();
    // With the id copied, the comparison of ids passes and only the signature check can refuse.
    // The parsed struct goes straight to verify, so nothing has to be encoded again.
    forged.key_id = key_of(*signer_).key_id;
    auto verified = minisign::verify(key_of(*signer_), forged, read_file(package_));
    ASSERT_FALSE(verified.ok());
    EXPECT_EQ(verified.error(), "the signature does not match the package");
}

TEST_F(MinisignVerification, RefusesATamperedTrustedComment) {
    auto signature = signer_->sign(package_, false, "timestamp:1 file:tessera-1.5.0");
    const auto at = signature.find("timestamp:1");
    // Stops the test here if the text is absent, since replace at npos would throw.
    ASSERT_NE(at, std::string::npos);
    // The replacement has the same 11 characters, so the file keeps its layout. The package
    // signature still matches, which leaves the second signature, the one covering the comment, to
    // catch the change.
    signature.replace(at, 11, "timestamp:2");
    auto verified = verify(*signer_, signature, read_file(package_));
    ASSERT_FALSE(verified.ok());
    EXPECT_EQ(verified.error(), "the trusted comment's signature does not verify");
}

TEST_F(MinisignVerification, RefusesMalformedSignatures) {
    const auto data = read_file(package_);
    const auto key = key_of(*signer_);
    // The first input fails as Base64, while the second decodes well but holds no signature.
    EXPECT_FALSE(minisign::verify_base64_signature(key, "not base64!", data).ok());
    EXPECT_FALSE(minisign::verify_base64_signature(key, base64::encode("just some text\n"), data).ok());
    auto good = signer_->sign(package_);
    auto cut = good.substr(0, good.find("trusted comment:"));
    EXPECT_FALSE(verify(*signer_, cut, data).ok());
}

TEST_F(MinisignVerification, ReadsTheConfiguredKeyInBothForms) {
    const auto file = read_file(signer_->public_file);
    // Base64 makes 4 characters from 3 bytes, so 152 characters are 38 groups, a key file of 112
    // to 114 bytes.
    EXPECT_EQ(signer_->configured().size(), 152u);  // the Base64 of the whole default key file
    // The second line of the file is the key itself: 2 bytes of algorithm, 8 of key id and 32 of
    // key are 42 bytes, or 56 characters with no padding.
    const auto key_line = file.substr(file.find('\n') + 1, 56);
    auto from_file = minisign::parse_public_key(signer_->configured());
    auto from_line = minisign::parse_public_key(key_line);
    ASSERT_TRUE(from_file.ok()) << from_file.error();
    ASSERT_TRUE(from_line.ok()) << from_line.error();
    EXPECT_EQ(from_file.value().key, from_line.value().key);
    EXPECT_EQ(from_file.value().key_id, from_line.value().key_id);

    auto none = minisign::parse_public_key("");
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error(), "no update public key is configured");
    // The text has the two lines of a key file, but AAAA decodes to 3 bytes, too few for a key.
    EXPECT_FALSE(minisign::parse_public_key(base64::encode("untrusted comment: x\nAAAA\n")).ok());
}

}  // namespace
}  // namespace tessera::updater
