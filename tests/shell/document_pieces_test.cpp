#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "shell/logic/document_pieces.hpp"
#include "support/temp_dir.hpp"

namespace tessera::shell {
namespace {

TEST(DocumentPieces, HeaderNamesUploadPlaceAndEnd) {
    auto middle = parse_document_piece("w-1a 3");
    ASSERT_TRUE(middle) << middle.error();
    EXPECT_EQ(middle.value().upload, "w-1a");
    EXPECT_EQ(middle.value().index, 3u);
    EXPECT_FALSE(middle.value().last);
    auto last = parse_document_piece("w-1a 4 last");
    ASSERT_TRUE(last) << last.error();
    EXPECT_TRUE(last.value().last);

    for (const std::string& bad : std::vector<std::string>{"", "w", "w x", "w -1", "w 1 first", "w 1 last more", "w  1",
                                                           "w/1 2", std::string(65, 'a') + " 0", "w 99999999999999999999999"}) {
        auto parsed = parse_document_piece(bad);
        ASSERT_FALSE(parsed) << bad;
        EXPECT_EQ(parsed.error(), "request refused: a document piece is misnamed");
    }
}

// Real uploads into a folder of their own: each command writes its own file there.
class DocumentPiecesTest : public ::testing::Test {
protected:
    std::filesystem::path file_of(const std::string& cmd) const { return folder.path() / (cmd + ".json"); }
    std::string content(const std::string& cmd) const {
        std::ifstream in(file_of(cmd), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    DocumentPieces fresh() const {
        return DocumentPieces([this](const std::string& cmd) -> Result<std::unique_ptr<storage::DocumentUpload>> {
            if (cmd == "read_app_data") return fail("command read_app_data takes no document text");
            return std::make_unique<storage::DocumentUpload>(file_of(cmd));
        });
    }
    testing::TempDir folder;
};

TEST_F(DocumentPiecesTest, WritesInOrderAndAnswersTheWriteAtTheLast) {
    auto pieces = fresh();
    auto first = pieces.add("write_app_data", {"u1", 0, false}, "{\"links\": [");
    ASSERT_TRUE(first) << first.error();
    EXPECT_FALSE(first.value());
    // Another document's upload runs beside it.
    ASSERT_TRUE(pieces.add("write_secrets_data", {"s1", 0, false}, "{"));
    ASSERT_FALSE(pieces.add("write_app_data", {"u1", 1, false}, "1, 2").value());
    EXPECT_FALSE(std::filesystem::exists(file_of("write_app_data"))) << "replaced before its last piece";
    auto whole = pieces.add("write_app_data", {"u1", 2, true}, "]}");
    ASSERT_TRUE(whole) << whole.error();
    EXPECT_TRUE(whole.value());
    EXPECT_EQ(content("write_app_data"), "{\"links\": [1, 2]}");
    EXPECT_TRUE(pieces.add("write_secrets_data", {"s1", 1, true}, "}").value());
    EXPECT_EQ(content("write_secrets_data"), "{}");
    // A single piece that is also the last is the whole document.
    EXPECT_TRUE(pieces.add("write_app_data", {"u2", 0, true}, "[]").value());
    EXPECT_EQ(content("write_app_data"), "[]");
    // The write's own refusal is the last piece's answer.
    ASSERT_TRUE(pieces.add("write_app_data", {"u3", 0, false}, "[1"));
    auto invalid = pieces.add("write_app_data", {"u3", 1, true}, ",]");
    ASSERT_FALSE(invalid);
    EXPECT_TRUE(invalid.error().starts_with("Invalid JSON: ")) << invalid.error();
    EXPECT_EQ(content("write_app_data"), "[]");
    auto unknown = pieces.add("read_app_data", {"r1", 0, true}, "[]");
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error(), "command read_app_data takes no document text");
}

// A document is written whole or not at all: a gap, a repeat, or a piece of another upload
// refuses the piece and drops what was gathered, so the rest cannot complete it either.
TEST_F(DocumentPiecesTest, APieceOutOfPlaceLosesTheUploadNotTheDisk) {
    struct Case {
        const char* what;
        DocumentPiece wrong;
    };
    for (const Case& c : std::vector<Case>{
             {"a gap", {"u1", 2, false}},
             {"the first again", {"u1", 0, false}},
             {"another upload", {"u9", 1, false}},
         }) {
        auto pieces = fresh();
        ASSERT_TRUE(pieces.add("write_app_data", {"u0", 0, true}, "[0]"));
        ASSERT_TRUE(pieces.add("write_app_data", {"u1", 0, false}, "[1"));
        if (c.wrong.index == 0) {
            // A first piece again starts the upload anew (a page reloaded mid-write).
            ASSERT_TRUE(pieces.add("write_app_data", c.wrong, "[7"));
            EXPECT_TRUE(pieces.add("write_app_data", {"u1", 1, true}, "]").value()) << c.what;
            EXPECT_EQ(content("write_app_data"), "[7]") << c.what;
            continue;
        }
        auto refused = pieces.add("write_app_data", c.wrong, ", 2");
        ASSERT_FALSE(refused) << c.what;
        EXPECT_EQ(refused.error(), "request refused: a piece of the document is missing; nothing was written");
        EXPECT_FALSE(pieces.add("write_app_data", {"u1", 1, true}, "]")) << c.what;
        EXPECT_EQ(content("write_app_data"), "[0]") << c.what;
    }
    auto pieces = fresh();
    EXPECT_FALSE(pieces.add("write_app_data", {"u1", 1, true}, "]")) << "a last piece with nothing before it";
}

// A piece whose body breaks off mid-read leaves a text that is not the document: the upload
// fails, and its later pieces get that failure rather than complete it.
TEST_F(DocumentPiecesTest, APieceThatCannotBeReadFailsTheUpload) {
    auto pieces = fresh();
    ASSERT_TRUE(pieces.add("write_app_data", {"u1", 0, false}, "[1, "));
    const std::string broken = "request refused: its body could not be read: connection lost";
    auto refused = pieces.add("write_app_data", {"u1", 1, false}, Result<DocumentPieces::HeldBytes>(fail(broken)));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), broken);
    auto last = pieces.add("write_app_data", {"u1", 2, true}, "2]");
    ASSERT_FALSE(last);
    EXPECT_EQ(last.error(), broken);
    EXPECT_FALSE(std::filesystem::exists(file_of("write_app_data")));
    // The next upload starts clean.
    ASSERT_TRUE(pieces.add("write_app_data", {"u2", 0, false}, "["));
    EXPECT_TRUE(pieces.add("write_app_data", {"u2", 1, true}, "3]").value());
    EXPECT_EQ(content("write_app_data"), "[3]");
}

}  // namespace
}  // namespace tessera::shell
