#include <gtest/gtest.h>
#include <sys/resource.h>

#include <nlohmann/json.hpp>

#include "storage/json_check.hpp"

namespace tessera::testing {
namespace {

long peak_kib() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(JsonCheck, AcceptsExactlyOneValue) {
    const std::pair<std::string, bool> cases[] = {
        {" {\"a\": [1, 2.5e3, true, null, \"\\u0000\"]}\n", true},
        {"123456789012345678901234567890", true},  // beyond simdjson's integers, still JSON
        {std::string(2000, '[') + std::string(2000, ']'), true},  // deeper than simdjson goes
        {"{} x", false},
        {"[1] [2]", false},
        {std::string("{}\0", 3), false},
        {std::string("{}\0{}", 5), false},
        {std::string("\"a\0b\"", 5), false},  // raw control characters are not string content
    };
    for (const auto& [text, accepted] : cases) {
        EXPECT_EQ(storage::check_json(text).ok(), accepted) << text;
        EXPECT_EQ(storage::is_json(text), accepted) << text;
        // Checked in place: what lies in the string's spare room past its end is not read as text.
        for (const char spare : {'}', ']', '1', ' '}) {
            std::string roomy = text + std::string(2 * storage::json_check_padding, spare);
            roomy.resize(text.size());
            EXPECT_EQ(storage::check_json(roomy, roomy.capacity() - roomy.size()).ok(), accepted) << text << " + " << spare;
        }
    }
}

TEST(JsonCheck, AFailureQuotesAtMostTheStartOfTheInput) {
    const std::string cases[] = {
        "\"" + std::string(1 << 20, 'x'),                 // unterminated string
        "[" + std::string(1 << 20, '7') + "x]",          // endless number
        "{\"k\": \"" + std::string(300, 'e') + "\x01\"}",  // bad character late in a long string
    };
    for (const auto& text : cases) {
        auto checked = storage::check_json(text);
        ASSERT_FALSE(checked);
        EXPECT_LT(checked.error().size(), 400u) << checked.error().substr(0, 400);
        EXPECT_NE(checked.error().find("…'"), std::string::npos) << checked.error().substr(0, 400);
    }
}

// Large documents have the parser's buffers made beforehand (in huge pages): the whole text is
// still read, up to a fault in its last bytes.
TEST(JsonCheck, ChecksALargeDocumentToItsEnd) {
    std::string items;
    for (int i = 0; items.size() < (12u << 20); ++i) items += "{\"name\": \"link " + std::to_string(i) + "\", \"visits\": 3},\n";
    const std::string whole = "[" + items + "{}]";
    for (const auto& [text, accepted] : {std::pair{whole, true}, std::pair{whole + "]", false},
                                         std::pair{"[" + items + "{\"x\": tru}]", false}}) {
        EXPECT_EQ(storage::check_json(text).ok(), accepted) << text.substr(text.size() - 40);
        std::string roomy = text;
        roomy.reserve(text.size() + storage::json_check_padding);
        EXPECT_EQ(storage::check_json(roomy, roomy.capacity() - roomy.size()).ok(), accepted) << text.substr(text.size() - 40);
    }
}

// A tree of the whole document was built only to describe its failure: 80 MB of open
// brackets once took gigabytes.
TEST(JsonCheck, RefusingAHugeUnterminatedDocumentBuildsNoTree) {
    const std::string text(16 << 20, '[');
    const long before = peak_kib();
    auto checked = storage::check_json(text);
    ASSERT_FALSE(checked);
    EXPECT_LT(peak_kib() - before, 200 * 1024) << "KiB of peak memory added";
}

}  // namespace
}  // namespace tessera::testing
