/*
 * Checks that excerpt() cuts by character, not by byte, and adds an ellipsis only when something
 * was dropped.
 */
#include <gtest/gtest.h>

#include "core/excerpt.hpp"

namespace tessera::testing {
namespace {

TEST(Excerpt, KeepsTheFirst200CharactersWithoutCuttingOne) {
    const std::string euro = "\xE2\x82\xAC";
    std::string euros;
    for (int i = 0; i < 300; ++i) euros += euro;
    const std::string stray(5000, '\x80');  // continuation bytes with no start byte
    // 300 three-byte euro signs are cut at 600 bytes; a stray continuation byte counts as one
    // character, so 199 follow the "a".
    const std::pair<std::string, std::string> cases[] = {
        {"short", "short"},
        {std::string(200, 'a'), std::string(200, 'a')},
        {std::string(201, 'a'), std::string(200, 'a') + "…"},
        {euros, euros.substr(0, 600) + "…"},
        {"a" + stray, "a" + stray.substr(0, 199) + "…"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(excerpt(text), expected) << text.size() << " bytes";
}

}  // namespace
}  // namespace tessera::testing
