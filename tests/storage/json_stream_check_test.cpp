#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "storage/json_check.hpp"
#include "storage/json_stream_check.hpp"

namespace tessera::testing {
namespace {

bool stream_accepts(const std::vector<std::string_view>& pieces) {
    storage::JsonStreamCheck check;
    for (const auto piece : pieces) check.add(piece);
    return check.accepts();
}

// The text whole, cut in two at every place, and a byte at a time.
std::vector<std::vector<std::string_view>> cuttings(std::string_view text) {
    std::vector<std::vector<std::string_view>> all{{text}};
    for (std::size_t at = 0; at <= text.size(); ++at) all.push_back({text.substr(0, at), text.substr(at)});
    std::vector<std::string_view> bytes;
    for (std::size_t at = 0; at < text.size(); ++at) bytes.push_back(text.substr(at, 1));
    all.push_back(bytes);
    return all;
}

// Vouched for: an object or array the full check accepts. Undecided: everything yajl refuses,
// and what yajl takes that the full check may refuse, however the text is cut.
TEST(JsonStreamCheck, VouchesOnlyForWhatTheFullCheckAccepts) {
    const std::pair<std::string, bool> cases[] = {
        {"{\n  \"links\": [\"caf\xC3\xA9 \xF0\x9F\x98\x80\", \"\\u00e9\\n\", 12, -0.5, 1.5e+21, true, null]\n}", true},
        {"\"\\\\ud800 is a backslash and text\"", false},  // vouching would need to read escapes
        {"[\"\\ud83d\\ude00\"]", false},
        {"[\"\\ud800\"]", false},
        {"[\"\\uDC00\"]", false},
        {"[1e400]", false},
        {"[-1e400]", false},
        {"[1e-400]", false},
        {"[\v1]", false},
        {"[1]\f", false},
        {"\xEF\xBB\xBF[1]", false},
        {"[\"\xC0\x80\"]", false},
        {"[\"\xED\xA0\x80\"]", false},
        {"[\"\xF4\x90\x80\x80\"]", false},
        {"[\"\xE2\x82\"]", false},
        {"[\"\xE2\x82", false},
        {std::string("[\"a\0b\"]", 7), false},
        {std::string("[1]\0", 4), false},
        {"", false},
        {" ", false},
        {"[1,]", false},
        {"[1] [2]", false},
        {" [1]\r\n\t ", true},
        {"{\"links\":[]}\"links", false},  // yajl lets an unfinished token after the end pass
        {"[1]tru", false},
        {"[1] 12", false},
        {"[[]] ]", false},
        {"\"a scalar\"", false},  // JSON, but not a document: left to the full check
        {"12", false},
        {"[01]", false},
        {"{\"a\" 1}", false},
    };
    for (const auto& [text, vouched] : cases) {
        for (const auto& pieces : cuttings(text)) {
            const bool accepted = stream_accepts(pieces);
            EXPECT_EQ(accepted, vouched) << text << " in " << pieces.size() << " pieces";
            if (accepted) {
                EXPECT_TRUE(storage::check_json(text)) << text;
            }
        }
    }
}

// Texts near a document, with bytes swapped for ones that matter to JSON, UTF-8 and escapes, or
// stretches of it copied elsewhere:
// whatever the stream check vouches for, cut anywhere, the full check accepts.
TEST(JsonStreamCheck, NoMangledDocumentIsVouchedForThatTheFullCheckRefuses) {
    const std::string document =
        "{\n  \"links\": [\n    {\"name\": \"Caf\xC3\xA9 \\u00e9\", \"order\": 17, \"at\": 1.5e3, \"pinned\": false},\n"
        "    {\"name\": \"\\\\ \\\" \\/\", \"tags\": [], \"x\": null}\n  ]\n}";
    const std::string swaps[] = {"\v", "\f", std::string(1, '\0'), "\\", "u", "d", "8", "D", "e", "E", "9", "0", "\"",
                                 ",", "]", "}", "-", ".", "\xC0", "\xED", "\xF4", "\x80", "\xA0", "\xC3", " ", "\t"};
    std::mt19937 random(20270103);
    for (int round = 0; round < 20000; ++round) {
        std::string text = document;
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int change = 0; change < changes; ++change) {
            const std::size_t at = random() % text.size();
            const std::string& swap = swaps[random() % std::size(swaps)];
            switch (random() % 3) {
                case 0: text.replace(at, 1, swap); break;
                case 1: text.insert(at, swap); break;
                // A stretch of the text again elsewhere: an unfinished token after the end.
                default: text.insert(random() % (text.size() + 1), text.substr(at, 1 + random() % 12)); break;
            }
        }
        const std::size_t cut = random() % (text.size() + 1);
        const std::vector<std::string_view> pieces{std::string_view(text).substr(0, cut), std::string_view(text).substr(cut)};
        if (stream_accepts(pieces)) {
            ASSERT_TRUE(storage::check_json(text)) << text;
        }
    }
}

}  // namespace
}  // namespace tessera::testing
