/*
 * Checks two decisions made on address text alone: whether an address may be handed to the system
 * to open, and whether an address belongs to the page's own origin. Both are tables of near misses
 * around the accepted forms, so loosening either rule should make a row fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/logic/open_pattern.hpp"
#include "shell/logic/page_origin.hpp"

namespace tessera::shell {
namespace {

TEST(OpenPattern, WebMailAndPhoneAddressesWithAWordAndOneMoreCharacter) {
    struct Case {
        const char* address;
        bool opens;
    };
    for (const Case& c : std::vector<Case>{
             {"https://example.com", true},
             {"http://example.com/path?q=1", true},
             {"https://ab", true},
             {"mailto:someone@example.com", true},
             {"mailto:ab", true},
             {"tel:12", true},
             {"tel:+4912345", false},   // the part after the scheme must start with a word character
             {"tel:1", false},          // a single digit
             {"https://a", false},      // a one-letter host
             {"https://", false},
             {"https://-example.com", false},
             {"HTTPS://example.com", false},
             {"file:///etc/passwd", false},
             {"javascript:alert(1)", false},
             {"ftp://example.com", false},
             {"smb://host/share", false},
             {" https://example.com", false},
             {"", false},
         }) {
        EXPECT_EQ(may_open_with_system(c.address), c.opens) << c.address;
    }
}

// A link may hold a very long address (an imported one, a data-laden query): checking it must
// neither refuse it nor exhaust the stack.
TEST(OpenPattern, VeryLongAddressesAreCheckedLikeShortOnes) {
    const std::string tail(1'000'000, 'a');
    EXPECT_TRUE(may_open_with_system("https://example.com/?q=" + tail));
    EXPECT_TRUE(may_open_with_system("mailto:" + tail));
    EXPECT_FALSE(may_open_with_system("file:///" + tail));
    // The character after the first letter is a line break, which does not count as the one more
    // character, however much text follows it.
    EXPECT_FALSE(may_open_with_system("https://a\n" + tail));
}

TEST(PageOrigin, OnlyTheExactOriginWithoutPortOrUser) {
    const PageOrigin origin{"tessera", "app"};
    struct Case {
        const char* uri;
        bool own;
    };
    // Scheme and host must both match in full, while path, query and fragment are free.
    // "tessera:app/index.html" is refused because without the two slashes app is part of the path
    // and there is no host.
    for (const Case& c : std::vector<Case>{
             {"tessera://app/index.html", true},
             {"tessera://app/", true},
             {"tessera://app", true},
             {"tessera://app/assets/x.js?v=1#top", true},
             {"tessera://app:1/index.html", false},
             {"tessera://user@app/index.html", false},
             {"tessera://app.evil/index.html", false},
             {"tessera://apps/index.html", false},
             {"https://app/index.html", false},
             {"about:blank", false},
             {"tessera:app/index.html", false},
             {"", false},
             {"not a uri", false},
         }) {
        EXPECT_EQ(is_page_origin(c.uri, origin), c.own) << c.uri;
    }
}

}  // namespace
}  // namespace tessera::shell
