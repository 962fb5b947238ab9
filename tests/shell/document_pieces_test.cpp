#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/logic/document_pieces.hpp"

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

TEST(DocumentPieces, JoinsInOrderAndAnswersOnlyAtTheLast) {
    DocumentPieces pieces;
    auto first = pieces.add("write_app_data", {"u1", 0, false}, "{\"links\": [");
    ASSERT_TRUE(first);
    EXPECT_FALSE(first.value());
    // Another document's upload runs beside it.
    ASSERT_TRUE(pieces.add("write_secrets_data", {"s1", 0, false}, "{"));
    ASSERT_FALSE(pieces.add("write_app_data", {"u1", 1, false}, "1, 2").value().has_value());
    auto whole = pieces.add("write_app_data", {"u1", 2, true}, "]}");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole.value(), std::optional<std::string>("{\"links\": [1, 2]}"));
    EXPECT_EQ(pieces.add("write_secrets_data", {"s1", 1, true}, "}").value(), std::optional<std::string>("{}"));
    // A single piece that is also the last is the whole document.
    EXPECT_EQ(pieces.add("write_app_data", {"u2", 0, true}, "[]").value(), std::optional<std::string>("[]"));
}

// A document is written whole or not at all: a gap, a repeat, or a piece of another upload
// refuses the piece and drops what was gathered, so the rest cannot complete it either.
TEST(DocumentPieces, APieceOutOfPlaceLosesTheUploadNotTheDisk) {
    struct Case {
        const char* what;
        DocumentPiece wrong;
    };
    for (const Case& c : std::vector<Case>{
             {"a gap", {"u1", 2, false}},
             {"the first again", {"u1", 0, false}},
             {"another upload", {"u9", 1, false}},
         }) {
        DocumentPieces pieces;
        ASSERT_TRUE(pieces.add("write_app_data", {"u1", 0, false}, "[1"));
        if (c.wrong.index == 0) {
            // A first piece again starts the upload anew (a page reloaded mid-write).
            ASSERT_TRUE(pieces.add("write_app_data", c.wrong, "[7"));
            EXPECT_EQ(pieces.add("write_app_data", {"u1", 1, true}, "]").value(), std::optional<std::string>("[7]")) << c.what;
            continue;
        }
        auto refused = pieces.add("write_app_data", c.wrong, ", 2");
        ASSERT_FALSE(refused) << c.what;
        EXPECT_EQ(refused.error(), "request refused: a piece of the document is missing; nothing was written");
        EXPECT_FALSE(pieces.add("write_app_data", {"u1", 1, true}, "]")) << c.what;
    }
    DocumentPieces fresh;
    EXPECT_FALSE(fresh.add("write_app_data", {"u1", 1, true}, "]")) << "a last piece with nothing before it";
}

// A piece whose body breaks off mid-read leaves a text that is not the document: the upload is
// dropped, and its later pieces cannot complete it.
TEST(DocumentPieces, APieceThatCannotBeReadLosesTheUpload) {
    DocumentPieces pieces;
    ASSERT_TRUE(pieces.add("write_app_data", {"u1", 0, false}, "[1, "));
    const auto broken = [](std::string& text) -> Result<void> {
        text += "2";
        return fail("request refused: its body could not be read: connection lost");
    };
    auto refused = pieces.add("write_app_data", {"u1", 1, false}, broken);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "request refused: its body could not be read: connection lost");
    EXPECT_FALSE(pieces.add("write_app_data", {"u1", 2, true}, "]"));
    // The next upload starts clean.
    ASSERT_TRUE(pieces.add("write_app_data", {"u2", 0, false}, "["));
    EXPECT_EQ(pieces.add("write_app_data", {"u2", 1, true}, "3]").value(), std::optional<std::string>("[3]"));
}

}  // namespace
}  // namespace tessera::shell
