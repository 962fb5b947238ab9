#include "core/json_ascii.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tessera {
namespace {

TEST(JsonAscii, EscapesEveryCharacterBeyondAsciiAndDropsOneByteOrderMark) {
    struct Case {
        std::string text;
        std::string ascii;
    };
    for (const Case& c : std::vector<Case>{
             {"", ""},
             {"{\"a\": [1, \"b\\n\"]}", "{\"a\": [1, \"b\\n\"]}"},
             {"\xEF\xBB\xBF{}", "{}"},
             {"\xEF\xBB\xBF", ""},
             // Two, three and four bytes; U+FFFD is a character like any other.
             {"\"Zo\xC3\xAB \xE2\x80\x94 \xEF\xBF\xBD\"", "\"Zo\\u00eb \\u2014 \\ufffd\""},
             {"\"\xF0\x9F\xA7\xAD\"", "\"\\ud83e\\udded\""},
             {"\"\xF4\x8F\xBF\xBF\"", "\"\\udbff\\udfff\""},
             // A byte order mark further on is a character.
             {"[\"\xEF\xBB\xBF\"]", "[\"\\ufeff\"]"},
             // An escaped backslash before a character escapes nothing of it.
             {"\"\\\\\xC3\xA9\"", "\"\\\\\\u00e9\""},
             // Outside a string the character is an error either way.
             {"\xC3\xA9", "\\u00e9"},
         }) {
        std::string text = c.text;
        ASSERT_TRUE(make_json_text_ascii(text)) << c.text;
        EXPECT_EQ(text, c.ascii) << c.text;
    }
}

TEST(JsonAscii, LeavesAloneWhatCouldReadDifferently) {
    for (const std::string& text : {
             // Malformed: a stray continuation byte, a truncated sequence, an overlong form, a
             // surrogate, beyond U+10FFFF.
             std::string("\"\x80\""), std::string("\"\xC3\""), std::string("\"\xC0\xAF\""),
             std::string("\"\xED\xA0\x80\""), std::string("\"\xF4\x90\x80\x80\""),
             // A character a backslash escapes: as an escape, the backslash would escape the
             // escape's own backslash and the text would become a string.
             std::string("\"\\\xC3\xA9\""), std::string("\"\\\\\\\xC3\xA9\""),
             // The page drops a second byte order mark too.
             std::string("\xEF\xBB\xBF\xEF\xBB\xBF{}"),
         }) {
        std::string kept = text;
        EXPECT_FALSE(make_json_text_ascii(kept)) << text;
        EXPECT_EQ(kept, text);
    }
}

TEST(JsonAscii, ADocumentReadsAsTheSameValue) {
    std::string document = "\xEF\xBB\xBF{\"links\": [";
    for (int i = 0; i < 5000; ++i)
        document += "{\"name\": \"Zo\xC3\xAB \xF0\x9F\xA7\xAD \\\" \\\\ \xE2\x80\x94 " + std::to_string(i) +
                    "\", \"note\": \"a\\nb \\u00e9 \xE4\xB8\xAD\"},";
    document += "{}]}";
    std::string ascii = document;
    ASSERT_TRUE(make_json_text_ascii(ascii));
    for (unsigned char byte : ascii) ASSERT_LT(byte, 0x80);
    EXPECT_EQ(nlohmann::json::parse(ascii), nlohmann::json::parse(document));
}

}  // namespace
}  // namespace tessera
