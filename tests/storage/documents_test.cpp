/*
 * Runs both documents, app.json and secrets.json, through the same checks by way of a table of
 * their read and write functions. Writes must store valid JSON byte for byte and refuse other text
 * without touching the old document; reads must return the stored text, an empty optional for a
 * missing file, or an error naming the path. Tests that need a state no write would produce put
 * the files in place directly.
 */
#include <gtest/gtest.h>

#include "storage/documents.hpp"
#include "storage_fixture.hpp"

namespace tessera::testing {
namespace {

using Read = Result<std::optional<std::string>> (*)();
using Write = Result<void> (*)(const std::string&);

struct Document {
    const char* file;
    Read read;
    Write write;
};

const Document kDocuments[] = {
    {"app.json", storage::read_app_data, storage::write_app_data},
    {"secrets.json", storage::read_secrets_data, storage::write_secrets_data},
};

class DocumentsTest : public StorageTest {
protected:
    std::filesystem::path path_of(const Document& document) const { return data_folder() / "data" / document.file; }
};

TEST_F(DocumentsTest, MissingDocumentsReadAsNull) {
    for (const auto& document : kDocuments) {
        auto text = document.read();
        ASSERT_TRUE(text) << text.error();
        // Missing is a success without a value, not an error, so a caller can tell it from a
        // failed read.
        EXPECT_FALSE(text.value().has_value()) << document.file;
    }
}

TEST_F(DocumentsTest, StoresAnyJsonValueByteForByte) {
    // Several of these would change if they were parsed and written out again: the spacing, the
    // repeated key b and the digits of 1.50000000000000000001, which a double cannot hold. The
    // text may be parsed to check it, but the file must get the original bytes.
    const std::string values[] = {
        "{\n  \"profile\": {\n    \"name\": \"Zo\xC3\xAB \xF0\x9F\x94\x97\"\n  },\n  \"links\": []\n}",
        "[1, 2,3]",
        "42",
        "  \"a string\"\n\n",
        "{\"b\":1,\"a\":2,\"b\":3}",  // duplicate keys and member order survive untouched
        "null",
        "1.50000000000000000001",
        "[123456789012345678901234567890, 1e-400]",  // beyond 64-bit integers, still JSON
        std::string(3000, '[') + std::string(3000, ']'),  // deeper than fast parsers go
    };
    for (const auto& document : kDocuments) {
        for (const auto& value : values) {
            auto written = document.write(value);
            ASSERT_TRUE(written) << written.error();
            EXPECT_EQ(read_file(path_of(document)), value);
            auto text = document.read();
            ASSERT_TRUE(text && text.value()) << document.file;
            EXPECT_EQ(*text.value(), value);
        }
        // temp_path_for turns app.json into app.json.tmp, so for .json names adding .tmp gives the
        // same path.
        EXPECT_FALSE(std::filesystem::exists(path_of(document).string() + ".tmp"));
        EXPECT_EQ(mode_of(path_of(document)), 0600u);
    }
}

TEST_F(DocumentsTest, RefusesTextThatIsNotJsonAndKeepsThePreviousDocument) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Positions count from 1, and an unexpected end lies one past the text: the first case has 11
    // characters, so its error is at column 12. A NUL is reported by byte instead; 12 bytes come
    // before the one after the links object, so it is byte 13. Texts with a NUL need their length
    // given.
    const Case cases[] = {
        {"{\"links\": [", "Invalid JSON: parse error at line 1, column 12: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"{\"a\":1", "Invalid JSON: parse error at line 1, column 7: syntax error while parsing object - unexpected end of input; expected '}'"},
        {"", "Invalid JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"{} {}", "Invalid JSON: parse error at line 1, column 4: syntax error while parsing value - unexpected '{'; expected end of input"},
        // A reader that stops at the NUL would see a whole document here.
        {std::string("{\"links\":[]}\0not JSON ]]]", 25), "Invalid JSON: parse error at byte 13: unexpected NUL character"},
        {std::string("[]\0", 3), "Invalid JSON: parse error at byte 3: unexpected NUL character"},
        {std::string("\0{}", 3), "Invalid JSON: parse error at byte 1: unexpected NUL character"},
    };
    for (const auto& document : kDocuments) {
        ASSERT_TRUE(document.write("{\"kept\": true}"));
        for (const auto& [text, error] : cases) {
            auto written = document.write(text);
            ASSERT_FALSE(written) << text;
            EXPECT_EQ(written.error(), error);
            EXPECT_EQ(read_file(path_of(document)), "{\"kept\": true}");
        }
    }
}

// A large document is checked while it is being written: it may replace the old one only once
// the check has passed, and a refused one leaves no trace beside it.
TEST_F(DocumentsTest, ALargeDocumentReplacesTheOldOneOnlyOnceItsCheckPassed) {
    std::string records;
    // Just over 5 MiB. Each record ends in a comma, so {} completes the array, while {] puts the
    // error at the very end, where almost the whole text has been checked.
    for (int i = 0; records.size() < (std::size_t{5} << 20); ++i) records += "{\"id\": " + std::to_string(i) + ", \"name\": \"a link\"},";
    const std::string large = "[" + records + "{}]";
    const std::string broken = "[" + records + "{]";
    for (const auto& document : kDocuments) {
        SCOPED_TRACE(document.file);
        ASSERT_TRUE(document.write("{\"small\": true}"));
        auto written = document.write(large);
        ASSERT_TRUE(written) << written.error();
        EXPECT_EQ(read_file(path_of(document)), large);

        auto refused = document.write(broken);
        ASSERT_FALSE(refused);
        // The column depends on the size of the records, so only the start of the message is
        // compared.
        EXPECT_TRUE(refused.error().starts_with("Invalid JSON: parse error at line 1, column ")) << refused.error();
        EXPECT_EQ(read_file(path_of(document)), large);
        // Still the small document: the refused write did not move the large one here.
        EXPECT_EQ(read_file(path_of(document).string() + ".prev"), "{\"small\": true}");
        EXPECT_FALSE(std::filesystem::exists(data_folder() / "data" / (std::string(document.file) + ".tmp")));
    }
}

// The replaced content stays beside the document, so one that exists but could not be loaded
// (its key gone, say) is not lost when the page saves over it.
TEST_F(DocumentsTest, EveryWriteKeepsTheReplacedDocumentAsPrev) {
    for (const auto& document : kDocuments) {
        SCOPED_TRACE(document.file);
        const auto previous = path_of(document).string() + ".prev";
        ASSERT_TRUE(document.write("{\"v\": 1}"));
        EXPECT_FALSE(std::filesystem::exists(previous)) << "nothing was replaced";

        ASSERT_TRUE(document.write("{\"v\": 2}"));
        EXPECT_EQ(read_file(previous), "{\"v\": 1}");
        ASSERT_TRUE(document.write("{\"v\": 3}"));
        // One generation is kept: version 1 is gone once version 3 is written.
        EXPECT_EQ(read_file(previous), "{\"v\": 2}");
        EXPECT_EQ(read_file(path_of(document)), "{\"v\": 3}");
        EXPECT_EQ(mode_of(previous), 0600u);

        ASSERT_FALSE(document.write("{"));
        EXPECT_EQ(read_file(previous), "{\"v\": 2}") << "a refused write replaces nothing";
    }
}

TEST_F(DocumentsTest, InvalidJsonTouchesNothingOnDisk) {
    ASSERT_FALSE(storage::write_app_data("{"));
    // For this short text the check comes before any folder is created, so even the data folder is
    // still missing.
    EXPECT_FALSE(std::filesystem::exists(data_folder()));
}

TEST_F(DocumentsTest, WritingRecreatesADeletedDataFolder) {
    ASSERT_TRUE(storage::init_app_dirs());
    // Takes the whole tree away, so the write has to create the folder again, with the same 0700
    // as init_app_dirs.
    std::filesystem::remove_all(data_folder());
    auto written = storage::write_app_data("{}");
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(read_file(app_json()), "{}");
    EXPECT_EQ(mode_of(data_folder()), 0700u);
}

TEST_F(DocumentsTest, TextThatIsNotUtf8FailsNamingThePath) {
    struct Case {
        const char* label;
        std::string bytes;
        std::size_t offset;
    };
    // Offsets count from 0 and point at the first byte of the bad sequence: in the first case 13
    // bytes come before E9, so it is at 13. In the cut sequence E2 asks for two more bytes and
    // gets one, and the error still names E2 at 1.
    const Case cases[] = {
        {"Latin-1 byte", "{\"name\": \"caf\xE9\"}", 13},
        {"overlong slash", "{\"a\": \"\xC0\xAF\"}", 7},
        {"UTF-16 surrogate", "[\"\xED\xA0\x80\"]", 2},
        {"cut sequence", "\"\xE2\x82", 1},
    };
    for (const auto& document : kDocuments) {
        for (const auto& [label, bytes, offset] : cases) {
            write_file(path_of(document), bytes);
            auto text = document.read();
            ASSERT_FALSE(text) << label;
            EXPECT_EQ(text.error(), "Failed to read " + path_of(document).string() +
                                        ": stream did not contain valid UTF-8 (invalid byte at offset " +
                                        std::to_string(offset) + ")")
                << label;
        }
    }
}

TEST_F(DocumentsTest, UnreadableDocumentFailsWithTheSystemReason) {
    // A folder in the document's place makes the read fail for root as well, which a permission
    // bit would not.
    std::filesystem::create_directories(app_json());
    auto text = storage::read_app_data();
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error(), "Failed to read " + app_json().string() + ": Is a directory");
}

TEST_F(DocumentsTest, AStaleTempFileNeitherDisturbsReadingNorSurvivesTheNextWrite) {
    ASSERT_TRUE(storage::write_app_data("{\"v\": 1}"));
    // Longer than the [2] written next, so if the temp were reused without being emptied, its tail
    // would end up in the document.
    write_file(data_folder() / "data" / "app.json.tmp", "{\"half-written\": \"a much longer leftover than the next docu");

    auto text = storage::read_app_data();
    ASSERT_TRUE(text && text.value());
    EXPECT_EQ(*text.value(), "{\"v\": 1}");

    ASSERT_TRUE(storage::write_app_data("[2]"));
    EXPECT_EQ(read_file(app_json()), "[2]");
    EXPECT_FALSE(std::filesystem::exists(data_folder() / "data" / "app.json.tmp"));
}

}  // namespace
}  // namespace tessera::testing
