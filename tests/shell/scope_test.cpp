/*
 * Checks the limits on what the page may reach: paths on disk, addresses on the web and files in
 * the favicon cache. Paths are first made absolute and plain by normalise_path and then judged by
 * a FileScope expanded from patterns with variables. Web addresses are matched as text against
 * patterns with stars. The fixtures build real folders and links in a temporary directory, because
 * the answers depend on where links lead and on what exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/logic/cached_favicon.hpp"
#include "shell/logic/file_scope.hpp"
#include "shell/logic/http_scope.hpp"
#include "support/temp_dir.hpp"

namespace tessera::shell {
namespace {

namespace fs = std::filesystem;

TEST(NormalisePath, MakesPathsPlainAndRefusesRelativeOnes) {
    struct Case {
        const char* in;
        const char* out;
    };
    // None of the folders under /no has to exist. Going up from the root stays at the root, so
    // /no/../../such becomes /such, and a trailing slash is dropped.
    for (const Case& c : std::vector<Case>{{"/no/such/a/../b", "/no/such/b"},
                                           {"/no/such/./a//b/", "/no/such/a/b"},
                                           {"/no/../../such", "/such"},
                                           {"/", "/"}}) {
        auto result = normalise_path(c.in);
        ASSERT_TRUE(result) << c.in;
        EXPECT_EQ(result.value(), fs::path(c.out)) << c.in;
    }
    // Relative paths are refused rather than resolved against the working directory, and "~" is
    // not expanded to the home folder.
    for (const char* relative : {"", "relative/file.json", "../escape", "~/file"}) EXPECT_FALSE(normalise_path(relative)) << relative;
}

class FileScopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(home() / "Documents" / "Exports");
        fs::create_directories(root_.path() / "home2");
        fs::create_directories(root_.path() / "outside");
        fs::create_directories(root_.path() / "downloads");
        fs::create_symlink(root_.path() / "outside", home() / "link-out");
        scope_ = FileScope::expand({"$HOME/**", "$HOME", "$DOWNLOAD", "$NOT_SET/**", "$EMPTY/**"},
                                   {{"$HOME", home()}, {"$DOWNLOAD", root_.path() / "downloads"}, {"$EMPTY", fs::path()}});
    }
    fs::path home() const { return root_.path() / "home"; }
    // Takes the two steps in the order the scope needs: it judges only normalised paths, and a
    // path that cannot be normalised counts as refused.
    bool allows(const fs::path& path) {
        auto normalised = normalise_path(path.string());
        return normalised && scope_.allows(normalised.value());
    }

    tessera::testing::TempDir root_;
    FileScope scope_;
};

TEST_F(FileScopeTest, FolderAndEverythingBelowIt) {
    EXPECT_TRUE(allows(home()));
    EXPECT_TRUE(allows(home() / "export.json"));
    EXPECT_TRUE(allows(home() / "Documents" / "Exports" / "tessera.json"));
    // Neither the folder nor the file exists yet; a path to be created must be judged by its place
    // alone.
    EXPECT_TRUE(allows(home() / "new-folder" / "not-yet.json"));
    EXPECT_TRUE(allows(home().string() + "/Documents/../export.json"));
}

TEST_F(FileScopeTest, TraversalSiblingsAndLinksOutAreRefused) {
    EXPECT_FALSE(allows(home().string() + "/../outside/file.json"));
    EXPECT_FALSE(allows(home().string() + "/Documents/../../outside/file.json"));
    EXPECT_FALSE(allows(root_.path() / "home2" / "file.json"));  // shares the prefix "home"
    EXPECT_FALSE(allows(home() / "link-out" / "file.json"));     // a link leading out of the folder
    EXPECT_FALSE(allows("/etc/passwd"));
}

TEST_F(FileScopeTest, FolderWithoutWildcardAllowsOnlyItself) {
    EXPECT_TRUE(allows(root_.path() / "downloads"));
    EXPECT_FALSE(allows(root_.path() / "downloads" / "file.json"));
}

TEST(HttpScope, FaviconServicesAndIconFilesOnly) {
    HttpScope scope({"https://www.google.com/s2/favicons?**", "https://icon.horse/icon/**", "https://favicone.com/**",
                     "https://**/*.ico", "https://**/*.png", "http://**/*.ico", "http://**/*.png"});
    struct Case {
        const char* address;
        bool allowed;
    };
    for (const Case& c : std::vector<Case>{
             {"https://www.google.com/s2/favicons?domain=example.com&sz=64", true},
             {"https://icon.horse/icon/example.com", true},
             {"https://favicone.com/example.com", true},
             {"https://example.com/favicon.ico", true},
             {"http://example.com/static/img/icon.png", true},
             {"https://example.com/a/b/c/touch-icon.png", true},
             {"https://www.google.com/search?q=s2/favicons?", false},
             {"https://www.google.com.evil.test/s2/favicons?domain=x", false},
             {"https://example.com/favicon.ico?v=2", false},
             {"https://example.com/page.html", false},
             {"https://example.com/a.png/secret", false},
             {"ftp://example.com/favicon.ico", false},
             {"file:///etc/icon.png", false},
         }) {
        EXPECT_EQ(scope.allows(c.address), c.allowed) << c.address;
    }
}

TEST(AddressPattern, SingleStarStopsAtSlashes) {
    EXPECT_TRUE(matches_address_pattern("a/*/c", "a/b/c"));
    EXPECT_FALSE(matches_address_pattern("a/*/c", "a/b/x/c"));
    EXPECT_TRUE(matches_address_pattern("a/**/c", "a/b/x/c"));
    // A star also matches no characters at all.
    EXPECT_TRUE(matches_address_pattern("a*", "a"));
    EXPECT_FALSE(matches_address_pattern("abc", "abcd"));
}

class CachedFaviconTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(favicons());
        fs::create_directories(root_.path() / "data");
        std::ofstream(favicons() / "example.com.png") << "png";
        std::ofstream(root_.path() / "data" / "app.json") << "{}";
        // A folder and a link that both carry an image's name, so the name alone cannot decide.
        // The link sits in the cache but leads to a file outside it.
        fs::create_directories(favicons() / "folder.png");
        fs::create_symlink(root_.path() / "data" / "app.json", favicons() / "linked.png");
    }
    fs::path favicons() const { return root_.path() / "cache" / "favicons"; }
    tessera::testing::TempDir root_;
};

TEST_F(CachedFaviconTest, ServesOnlyFilesInTheFaviconCache) {
    auto served = cached_favicon_file((favicons() / "example.com.png").string(), favicons());
    ASSERT_TRUE(served);
    EXPECT_EQ(served.value(), favicons() / "example.com.png");
    // Percent-encoded, as an image address carries it.
    std::string encoded = favicons().string() + "/example%2Ecom.png";
    // %2E decodes to a dot, so this names the existing example.com.png.
    EXPECT_TRUE(cached_favicon_file(encoded, favicons()));

    const std::string folder = favicons().string();
    // The climbing paths lead to data/app.json, which exists, so they are refused for their place
    // and not for a missing file. The dots must be judged after decoding, as %2E%2E becomes "..".
    // A decoded %00 would end a C string early and leave the valid name example.com.png, so it
    // must be refused as well.
    for (const std::string& refused :
         {folder + "/../../data/app.json", folder + "/%2E%2E/%2E%2E/data/app.json", folder + "/missing.png",
          folder + "/folder.png", folder + "/linked.png", folder, folder + "/example.com.png%00.txt",
          (root_.path() / "data" / "app.json").string(), std::string("relative.png")}) {
        EXPECT_FALSE(cached_favicon_file(refused, favicons())) << refused;
    }
}

}  // namespace
}  // namespace tessera::shell
