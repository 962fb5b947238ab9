#include "core/zstd.hpp"

#include <gtest/gtest.h>
#include <zstd.h>

#include <string>

#include "support/unzstd.hpp"

namespace tessera {
namespace {

using testing::unzstd;

// A document-like text of about `bytes` bytes, with multi-byte and non-BMP characters, U+FFFD
// and bytes that are not UTF-8 at all: the carriage must not care what the bytes are.
std::string document_of(size_t bytes) {
    std::string text = "{\"links\":[";
    for (size_t i = 0; text.size() < bytes; ++i)
        text += "{\"id\":\"" + std::to_string(i * 7919) + "\",\"name\":\"Zo\xC3\xAB \xF0\x9F\xA7\xAD \xEF\xBF\xBD\xFF\xC0\"},\n";
    return text + "]}";
}

TEST(Zstd, RoundTripsThroughTheStreamingDecoderAndStatesItsSize) {
    const std::string cases[] = {"", "a", std::string(1, '\0'), document_of(70'000), document_of(40'000'000)};
    for (const auto& text : cases) {
        auto packed = zstd_fast(text);
        ASSERT_TRUE(packed) << packed.error();
        // The frame's magic number, so the page's decoder accepts it.
        ASSERT_GE(packed.value().size(), 4u);
        EXPECT_EQ(packed.value().substr(0, 4), "\x28\xB5\x2F\xFD");
        // The page sizes its buffer from the frame's stated size.
        EXPECT_EQ(ZSTD_getFrameContentSize(packed.value().data(), packed.value().size()), text.size());
        EXPECT_TRUE(unzstd(packed.value()) == text) << "input of " << text.size() << " bytes";
    }
}

TEST(Zstd, ALargeDocumentShrinksToAFewPieces) {
    // The point of the form: far fewer bytes cross to the page than the text has.
    const std::string text = document_of(40'000'000);
    auto packed = zstd_fast(text);
    ASSERT_TRUE(packed) << packed.error();
    EXPECT_LT(packed.value().size(), text.size() / 5);
}

}  // namespace
}  // namespace tessera
