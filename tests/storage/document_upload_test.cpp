#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "storage/document_upload.hpp"
#include "storage_fixture.hpp"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

class DocumentUploadTest : public StorageTest {
protected:
    fs::path target() const { return root() / "data" / "app.json"; }

    static Result<void> upload(Result<fs::path> target, const std::vector<std::string>& pieces) {
        storage::DocumentUpload upload(std::move(target));
        for (const auto& piece : pieces) {
            auto held = std::make_shared<const std::string>(piece);
            upload.add(*held, held);
        }
        return upload.finish();
    }
};

// The disk filling up halfway: the write fails with the file's own text, unless the text is not
// JSON, which is refused for that; either way the document keeps its content.
TEST_F(DocumentUploadTest, AFailedWriteMidwayKeepsTheDocumentAndJsonComesFirst) {
    write_file(target(), "[\"previous\"]");
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        std::string failure_start;
    };
    const Case cases[] = {
        {"valid", {"[\"first piece\", ", "\"a second one, past the limit\"]"}, "Failed to write temp file: File too large"},
        {"not JSON", {"[\"first piece\", ", "\"a second one, past the limit\""}, "Invalid JSON: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        struct rlimit saved {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = c.pieces[0].size() + 4;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        auto written = upload(target(), c.pieces);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, old_handler);
        ASSERT_FALSE(written);
        EXPECT_TRUE(written.error().starts_with(c.failure_start)) << written.error();
        EXPECT_EQ(read_file(target()), "[\"previous\"]");
    }
}

// No place for the document: that failure, unless the text is not JSON.
TEST_F(DocumentUploadTest, NoPlaceForTheDocumentFailsAfterTheJsonCheck) {
    const Result<fs::path> nowhere = fail("No data folder");
    auto valid = upload(nowhere, {"[1, ", "2]"});
    ASSERT_FALSE(valid);
    EXPECT_EQ(valid.error(), "No data folder");
    auto invalid = upload(nowhere, {"[1, ", "2"});
    ASSERT_FALSE(invalid);
    EXPECT_TRUE(invalid.error().starts_with("Invalid JSON: ")) << invalid.error();
}

// A text only the full check can judge (here a leading byte-order mark) is judged whole and
// written as it came, and the content it replaces stays as the previous one.
TEST_F(DocumentUploadTest, TextTheStreamCheckCannotVouchForIsJudgedWhole) {
    write_file(target(), "[\"previous\"]");
    ASSERT_TRUE(upload(target(), {"\xEF\xBB\xBF[1", ", 2]"}));
    EXPECT_EQ(read_file(target()), "\xEF\xBB\xBF[1, 2]");
    EXPECT_EQ(read_file(root() / "data" / "app.json.prev"), "[\"previous\"]");
    EXPECT_FALSE(fs::exists(root() / "data" / "app.json.tmp"));
}

}  // namespace
}  // namespace tessera::testing
