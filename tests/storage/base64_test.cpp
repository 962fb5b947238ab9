/*
 * Checks base64::encode and base64::decode against fixed vectors, against each other on all byte
 * values, and decode alone on text it must refuse, with the exact error message.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/base64.hpp"

namespace tessera {
namespace {

struct Vector {
    std::string bytes;
    std::string text;
};

TEST(Base64, EncodesAndDecodesTheStandardVectorsPadded) {
    // The last vector covers the two characters that are neither letters nor digits: FB FF BF
    // splits into the six-bit values 62, 63, 62, 63, which is +/+/.
    const Vector vectors[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "+/+/"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(base64::encode(bytes), text);
        auto decoded = base64::decode(text);
        ASSERT_TRUE(decoded) << text << ": " << decoded.error();
        EXPECT_EQ(decoded.value(), bytes) << text;
    }
}

TEST(Base64, RoundTripsEveryByteValueAndEveryTailLength) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // Modulo 3 these lengths leave 1, 2, 0 and 1 bytes, so the text ends in ==, =, nothing and ==.
    // Only 256 includes the byte 0xFF.
    for (std::size_t length : {253u, 254u, 255u, 256u}) {
        const std::string bytes = all.substr(0, length);
        auto decoded = base64::decode(base64::encode(bytes));
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_EQ(decoded.value(), bytes);
    }
}

TEST(Base64, RefusesNonCanonicalTextSayingWhatAndWhere) {
    struct Case {
        std::string text;
        std::string error;
    };
    // A wrong byte is reported before a wrong length: the text with a line feed in it has 9
    // characters, yet the error names offset 4. Stray bits are those the padding leaves unused: h
    // is 33, binary 100001, and before == its low four bits must be zero, as in g, which is 32.
    const Case cases[] = {
        {"Zg", "invalid length 2: not a multiple of 4"},
        {"Zm9vY", "invalid length 5: not a multiple of 4"},
        {"Zm9v\nYmFy", "invalid byte 0x0A at offset 4"},
        {"Zm9vYmFy\r\n", "invalid byte 0x0D at offset 8"},
        {"Zm9v YmFy", "invalid byte 0x20 at offset 4"},
        {"Zm9-", "invalid character '-' at offset 3"},  // URL-safe alphabet is not standard
        {"Zm9_", "invalid character '_' at offset 3"},
        {"Zm\xC3\xA9", "invalid byte 0xC3 at offset 2"},
        {"Zg=a", "invalid padding at offset 2"},
        {"Z===", "invalid padding at offset 1"},
        {"====", "invalid padding at offset 0"},
        {"Zg==Zm9v", "invalid padding at offset 2"},  // padding only at the very end
        {"Zh==", "invalid last character 'h' at offset 1: stray bits"},
        {"Zm9=", "invalid last character '9' at offset 2: stray bits"},
    };
    for (const auto& [text, error] : cases) {
        auto decoded = base64::decode(text);
        ASSERT_FALSE(decoded) << text;
        EXPECT_EQ(decoded.error(), error) << text;
    }
}

}  // namespace
}  // namespace tessera
