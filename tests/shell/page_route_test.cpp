/*
 * Checks how a request path is turned into a response from a table of Brotli-compressed files.
 * Most tests build a small table with FixtureTable, take its entries with files() and hand them to
 * serve_page_file together with the policy text, then compare status, body and headers. One test
 * uses the program's own embedded table instead, to check that the built page is complete and that
 * its scripts refer to each other correctly. The last test checks the mapping from file extension
 * to content type on its own.
 */
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/logic/mime_types.hpp"
#include "shell/logic/page_route.hpp"

namespace tessera::shell {
namespace {

// The tests compare the header with this whole text, so the server must pass it on without
// changing a character.
constexpr const char* policy = "default-src 'self'; img-src 'self' https: http: asset: data:; style-src 'self' 'unsafe-inline'";

// Returns the value of the first header with exactly this name, compared case-sensitively. A
// missing header and an empty one both give "", which is how the tests below express that no
// policy was sent.
std::string header(const SchemeResponse& response, const std::string& name) {
    for (const auto& [key, value] : response.headers)
        if (key == name) return value;
    return "";
}

// A small table compressed the way the build does it.
class FixtureTable {
public:
    // Compresses the content in one call. The size variable goes in as the room in the buffer and
    // comes back as the compressed length, so the resize cuts off the unused tail and the entry's
    // compressed size is exact.
    void add(std::string path, std::string content) {
        std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(content.size()) + 16);
        std::size_t size = out.size();
        BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                              reinterpret_cast<const std::uint8_t*>(content.data()), &size, out.data());
        out.resize(size);
        paths_.push_back(std::move(path));
        bytes_.push_back(std::move(out));
        originals_.push_back(content.size());
    }
    // The entries point at the compressed bytes held by this table, so the table must stay alive
    // for as long as they are used.
    std::vector<EmbeddedFile> files() const {
        std::vector<EmbeddedFile> files;
        for (std::size_t i = 0; i < paths_.size(); ++i)
            files.push_back({paths_[i], bytes_[i].data(), bytes_[i].size(), originals_[i]});
        return files;
    }

private:
    // These three vectors run in parallel: index i in each belongs to the same file, so add() must
    // append to all of them.
    std::vector<std::string> paths_;
    std::vector<std::vector<unsigned char>> bytes_;
    std::vector<std::size_t> originals_;
};

TEST(PageRoute, ServesEachFileWithItsBytesAndType) {
    FixtureTable table;
    const std::string html = "<!doctype html><title>Ombrel</title><div id=\"root\"></div>";
    // The long run of one letter compresses to far fewer bytes than it decodes to, so the body
    // cannot be sized from the compressed data. The ü checks that bytes outside ASCII come back
    // unchanged.
    const std::string script = std::string(5000, 'x') + "console.log('ü');";
    table.add("/index.html", html);
    table.add("/assets/index-abc123.js", script);
    table.add("/assets/index-abc123.css", "body{}");
    table.add("/favicon.svg", "<svg/>");
    // The length is given because the content ends in two zero bytes: built from the literal
    // alone, the string would stop at the first of them and hold 8 bytes instead of 10.
    table.add("/assets/logo-1.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    auto files = table.files();

    struct Case {
        const char* path;
        std::string body;
        const char* type;
    };
    // The table has no entry named "/"; that path must give the same page as /index.html.
    for (const Case& c : std::vector<Case>{{"/", html, "text/html"},
                                           {"/index.html", html, "text/html"},
                                           {"/assets/index-abc123.js", script, "text/javascript"},
                                           {"/assets/index-abc123.css", "body{}", "text/css"},
                                           {"/favicon.svg", "<svg/>", "image/svg+xml"},
                                           {"/assets/logo-1.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "image/png"}}) {
        SCOPED_TRACE(c.path);
        auto response = serve_page_file(c.path, files, policy);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(response.content_type, c.type);
        EXPECT_EQ(header(response, "Content-Type"), c.type);
    }
}

TEST(PageRoute, OnlyHtmlCarriesThePolicyExactly) {
    FixtureTable table;
    table.add("/index.html", "<html></html>");
    table.add("/assets/a.js", "1");
    auto files = table.files();
    EXPECT_EQ(header(serve_page_file("/index.html", files, policy), "Content-Security-Policy"), policy);
    EXPECT_EQ(header(serve_page_file("/assets/a.js", files, policy), "Content-Security-Policy"), "");
}

TEST(PageRoute, AnythingNotEmbeddedIsNotFound) {
    FixtureTable table;
    table.add("/index.html", "<html></html>");
    table.add("/assets/a.js", "1");
    auto files = table.files();
    // Paths are matched exactly as embedded. Resolving the dots in /assets/../index.html, ignoring
    // case, adding a leading slash or dropping a trailing one would each turn one of these into an
    // existing file.
    for (const char* path : {"/missing.html", "/assets/", "/assets", "/../index.html", "/assets/../index.html",
                             "/INDEX.HTML", "index.html", "/index.html/"}) {
        SCOPED_TRACE(path);
        auto response = serve_page_file(path, files, policy);
        EXPECT_EQ(response.status, 404);
        EXPECT_EQ(response.body, "not found");
        EXPECT_EQ(header(response, "Content-Security-Policy"), "");
    }
}

TEST(PageRoute, DamagedEntryIsNotServed) {
    FixtureTable table;
    table.add("/index.html", "<html>some page</html>");
    auto files = table.files();
    files[0].original_size += 1;  // the decoder must produce exactly the stored size
    EXPECT_EQ(serve_page_file("/index.html", files, policy).status, 404);
    // The right size is put back first, so that the second refusal can come only from the
    // compressed data being cut in half.
    files[0].original_size -= 1;
    files[0].compressed_size /= 2;
    EXPECT_EQ(serve_page_file("/index.html", files, policy).status, 404);
}

TEST(PageRoute, TheEmbeddedPageHasItsIndexScriptAndIcon) {
    // These are the files built into the program, so a failure here can mean that the page's build
    // changed rather than the serving code.
    auto files = embedded_page_files();
    auto index = serve_page_file("/", files, policy);
    ASSERT_EQ(index.status, 200);
    EXPECT_NE(index.body.find("<title>Ombrel</title>"), std::string::npos);
    EXPECT_NE(index.body.find("id=\"root\""), std::string::npos);
    EXPECT_EQ(header(index, "Content-Security-Policy"), policy);
    EXPECT_EQ(serve_page_file("/favicon.svg", files, policy).content_type, "image/svg+xml");

    // The index refers to its hashed script by the name it is embedded under; any other script
    // (the upload worker) is named by one the page loads.
    std::vector<std::string> scripts;
    for (const auto& file : files) {
        if (file.path.starts_with("/assets/") && file.path.ends_with(".js")) {
            scripts.emplace_back(file.path);
            EXPECT_EQ(serve_page_file(file.path, files, policy).content_type, "text/javascript");
        }
    }
    std::vector<std::string> loaded;
    for (const auto& script : scripts) {
        if (index.body.find(script) != std::string::npos) loaded.push_back(serve_page_file(script, files, policy).body);
    }
    // The index must name exactly one script by its full path. The check has to stop the test on
    // failure, because loaded[0] is read below.
    ASSERT_EQ(loaded.size(), 1u);
    for (const auto& script : scripts) {
        // Scripts may refer to each other by bare file name, so the folder is cut off:
        // /assets/a.js is searched for as a.js in the loaded script, but as the full path in the
        // index.
        const auto name = script.substr(script.rfind('/') + 1);
        const bool named = index.body.find(script) != std::string::npos || loaded[0].find(name) != std::string::npos;
        EXPECT_TRUE(named) << script << " is embedded but nothing loads it";
    }
}

TEST(MimeTypes, KnownExtensionsCaseInsensitiveAndFallback) {
    struct Case {
        const char* path;
        const char* type;
    };
    // Only a dot in the file name itself starts an extension: /dir.d/file has its dot in the
    // folder name and gets the fallback type, as does an extension that is not known.
    for (const Case& c : std::vector<Case>{{"/a.html", "text/html"},
                                           {"/a.JS", "text/javascript"},
                                           {"/a.mjs", "text/javascript"},
                                           {"/x/y.css", "text/css"},
                                           {"/logo.png", "image/png"},
                                           {"/i.jpeg", "image/jpeg"},
                                           {"/f.woff2", "font/woff2"},
                                           {"/f.ico", "image/x-icon"},
                                           {"/noextension", "application/octet-stream"},
                                           {"/dir.d/file", "application/octet-stream"},
                                           {"/a.exe", "application/octet-stream"}}) {
        EXPECT_EQ(mime_type_for(c.path), c.type) << c.path;
    }
}

}  // namespace
}  // namespace tessera::shell
