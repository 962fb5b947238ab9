/*
 * Checks how a request under /~host/ becomes a document command, and how a document, its absence
 * or a failure becomes a response. The first tests give a method and a path to document_route. The
 * later ones build responses and read them back through carried_text, which undoes whichever
 * carrier was used, so one expected text serves plain, zstd and memory-file answers. The last test
 * takes what document_response answers as the yardstick for memory_file_response. The tests share
 * helpers but no state.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/file_io.hpp"
#include "core/memory_file.hpp"
#include "shell/logic/document_route.hpp"
#include "support/unzstd.hpp"

namespace tessera::shell {
namespace {

using commands::Json;

TEST(DocumentRoute, DocumentCommandsByNameAndMethod) {
    struct Case {
        const char* method;
        const char* path;
        const char* cmd;
        bool body_is_document;
    };
    for (const Case& c : std::vector<Case>{
             {"GET", "/~host/read_app_data", "read_app_data", false},
             {"POST", "/~host/write_app_data", "write_app_data", true},
             {"GET", "/~host/read_secrets_data", "read_secrets_data", false},
             {"POST", "/~host/write_secrets_data", "write_secrets_data", true},
         }) {
        // The result has two layers: the optional tells whether this is a document path at all,
        // and the Result inside it tells whether the command was accepted. Both are asserted
        // before value() is used, because cmd and body_is_document exist only when both hold.
        auto route = document_route(c.method, c.path);
        ASSERT_TRUE(route.has_value()) << c.path;
        ASSERT_TRUE(*route) << c.path << ": " << route->error();
        EXPECT_EQ(route->value().cmd, c.cmd);
        EXPECT_EQ(route->value().body_is_document, c.body_is_document) << c.path;
    }
}

TEST(DocumentRoute, PageFilesAreNotDocumentPaths) {
    // The prefix has to open the path and include its closing slash. "/~host" lacks the slash and
    // "/x/~host/read_app_data" has the prefix too late, so both give an empty optional, not a
    // refusal.
    for (const char* path : {"/", "/index.html", "/assets/index.js", "/~host", "/x/~host/read_app_data", ""}) {
        EXPECT_FALSE(document_route("GET", path).has_value()) << path;
    }
}

// Once a path starts with /~host/, trouble comes back as a failure inside a filled optional. What
// follows the prefix is taken as the name exactly as written, letter case and trailing slash
// included; an empty name therefore leaves two spaces in its message.
TEST(DocumentRoute, UnknownNamesAndWrongMethodsAreRefusedWithTheirReason) {
    struct Case {
        const char* method;
        const char* path;
        const char* failure;
    };
    for (const Case& c : std::vector<Case>{
             // Only documents travel this way; every other command keeps the message channel.
             {"GET", "/~host/generate_uuid", "command generate_uuid not found"},
             {"GET", "/~host/", "command  not found"},
             {"GET", "/~host/read_app_data/", "command read_app_data/ not found"},
             {"GET", "/~host/Read_app_data", "command Read_app_data not found"},
             {"POST", "/~host/read_app_data", "request refused: read_app_data is sent with GET, not POST"},
             {"GET", "/~host/write_app_data", "request refused: write_app_data is sent with POST, not GET"},
             {"PUT", "/~host/write_secrets_data", "request refused: write_secrets_data is sent with POST, not PUT"},
         }) {
        auto route = document_route(c.method, c.path);
        ASSERT_TRUE(route.has_value()) << c.path;
        ASSERT_FALSE(*route) << c.path;
        EXPECT_EQ(route->error(), c.failure);
    }
}

bool has_no_store(const SchemeResponse& response) {
    for (const auto& [name, value] : response.headers)
        if (name == "Cache-Control" && value == "no-store") return true;
    return false;
}

// A missing header and one with an empty value both give "", so comparing with "" in the tests
// below cannot tell them apart. If a name occurs twice, the first one counts.
std::string header_of(const SchemeResponse& response, std::string_view wanted) {
    for (const auto& [name, value] : response.headers)
        if (name == wanted) return value;
    return "";
}

TEST(DocumentRoute, OnlyTheExactZstdTypeAsksForZstd) {
    EXPECT_EQ(answer_form("application/zstd"), AnswerForm::zstd);
    // The whole value has to match: a list or a parameter naming zstd, another letter case or a
    // leading space each fall back to plain.
    for (const char* accept : {"", "*/*", "text/plain", "application/zstd, text/plain", "application/zstd;q=1",
                               "Application/Zstd", " application/zstd", "application/gzip"}) {
        EXPECT_EQ(answer_form(accept), AnswerForm::plain) << accept;
    }
}

// The text a response carries, in whichever form it carries it.
std::string carried_text(const SchemeResponse& response) {
    if (response.body_file.valid()) {
        // Reading starts at the descriptor's current offset, so it is first put back to 0. Trouble
        // is returned as a text because ASSERT macros need a void function; that text then fails
        // the caller's comparison.
        if (::lseek(response.body_file.get(), 0, SEEK_SET) != 0) return "(the file cannot be read)";
        auto text = read_all(response.body_file.get());
        return text ? text.value() : "(the file cannot be read)";
    }
    return response.content_type == "application/zstd" ? testing::unzstd(response.body) : response.body;
}

TEST(DocumentRoute, ResponsesKeepNullApartFromEmptyTextAndCarryFailureTexts) {
    // Holds line breaks and characters of two, four and three UTF-8 bytes, so a carrier that cuts
    // or re-encodes text shows up in the comparison.
    const std::string document = "{\n  \"links\": [\"Zoë 🧭 \xEF\xBF\xBD\"]\n}";
    struct Case {
        Result<Json> result;
        AnswerForm asked;
        int status;
        std::string text;
        // The form asked for only for a text; 204 and failures stay plain text in every form.
        AnswerForm carried;
    };
    std::vector<Case> cases;
    // Three forms times four results make 12 cases. Empty text and null both carry "", so the
    // status has to tell them apart: 200 for the text, 204 for null.
    for (AnswerForm form : {AnswerForm::plain, AnswerForm::zstd, AnswerForm::memory_file}) {
        cases.push_back({Json(document), form, 200, document, form});
        cases.push_back({Json(""), form, 200, "", form});
        cases.push_back({Json(nullptr), form, 204, "", AnswerForm::plain});
        cases.push_back({fail("Failed to write app data: disk full"), form, 500, "Failed to write app data: disk full", AnswerForm::plain});
    }
    for (auto& c : cases) {
        const std::string label = c.text + " as form " + std::to_string(static_cast<int>(c.asked));
        // The result is moved out of the case, which is why the loop takes a reference that is not
        // const. Nothing may read c.result after this; the checks use the other fields.
        auto response = document_response(std::move(c.result), c.asked);
        EXPECT_EQ(response.status, c.status) << label;
        EXPECT_EQ(carried_text(response), c.text) << label;
        // This works in both directions: a 204 or a 500 asked for as a memory file must come
        // without one.
        EXPECT_EQ(response.body_file.valid(), c.carried == AnswerForm::memory_file) << label;
        if (c.carried == AnswerForm::memory_file) {
            EXPECT_EQ(response.body, "") << label;
        }
        // A memory file changes where the text lies, not what it is, so it keeps the plain type.
        // Only compressed bytes are labelled differently.
        EXPECT_EQ(response.content_type, c.carried == AnswerForm::zstd ? "application/zstd" : "text/plain; charset=utf-8") << label;
        EXPECT_EQ(header_of(response, "Content-Type"), response.content_type) << label;
        EXPECT_TRUE(has_no_store(response)) << label;
    }
}

TEST(DocumentRoute, ATextAskedForAsAsciiJsonSaysWhenItIsThat) {
    EXPECT_EQ(text_form("ascii-json"), TextForm::ascii_json);
    for (const char* asked : {"", "ascii", "Ascii-Json", "ascii-json ", "utf-8"})
        EXPECT_EQ(text_form(asked), TextForm::as_is) << asked;

    struct Case {
        std::string document;
        TextForm asked;
        std::string text;
        bool ascii;
    };
    const std::string zoe = "{\"name\": \"Zo\xC3\xAB\"}";
    // A backslash escaping a character: the one text that could read differently.
    const std::string escaping = "{\"name\": \"\\\xC3\xAB\"}";
    for (AnswerForm form : {AnswerForm::plain, AnswerForm::zstd, AnswerForm::memory_file}) {
        for (const Case& c : std::vector<Case>{
                 {zoe, TextForm::ascii_json, "{\"name\": \"Zo\\u00eb\"}", true},
                 {zoe, TextForm::as_is, zoe, false},
                 {escaping, TextForm::ascii_json, escaping, false},
                 {"[]", TextForm::ascii_json, "[]", true},
             }) {
            auto response = document_response(Json(c.document), form, c.asked);
            EXPECT_EQ(response.status, 200);
            EXPECT_EQ(carried_text(response), c.text) << c.document;
            // The header states what the text is, not that it was changed: "[]" needs no escape
            // and still gets it when ASCII is asked for, while as_is leaves it out.
            EXPECT_EQ(header_of(response, "Tessera-Text"), c.ascii ? "ascii-json" : "") << c.document;
        }
    }
    // Absence and failures are never text of a document.
    EXPECT_EQ(header_of(document_response(Json(nullptr), AnswerForm::zstd, TextForm::ascii_json), "Tessera-Text"), "");
    EXPECT_EQ(header_of(document_response(fail("Zo\xC3\xAB"), AnswerForm::zstd, TextForm::ascii_json), "Tessera-Text"),
              "");
}

// A read handed over as a memory file (the page's bridge) carries what the same text answered
// through the dispatcher carries in a memory file.
TEST(DocumentRoute, AReadInAMemoryFileIsAnsweredAsItsTextWouldBe) {
    // The mapping is made while file still owns its descriptor; only then are both moved into the
    // pair. Moving the file first would leave get() without the descriptor to map.
    const auto copy_of = [](const std::string& text) -> Result<std::optional<MemoryFileText>> {
        auto file = memory_file_with("document", text);
        auto mapped = map_sealed_memory_file(file.value().get());
        return std::optional<MemoryFileText>(MemoryFileText{std::move(file).value(), std::move(mapped).value()});
    };
    // Covers text that is already ASCII, text that needs escaping, text that must be left alone, a
    // leading byte order mark and no text at all.
    const std::string texts[] = {"{\"links\": []}", "{\"name\": \"Zo\xC3\xAB\"}", "{\"name\": \"\\\xC3\xAB\"}",
                                 "\xEF\xBB\xBF[1]", ""};
    for (const auto& text : texts) {
        for (TextForm form : {TextForm::ascii_json, TextForm::as_is}) {
            const std::string label = text + " as text form " + std::to_string(static_cast<int>(form));
            const auto expected = document_response(Json(text), AnswerForm::memory_file, form);
            const auto response = memory_file_response(copy_of(text), form);
            EXPECT_EQ(response.status, expected.status) << label;
            // Empty text still arrives in a file; only a missing document or a failure comes
            // without a document to hand over.
            EXPECT_TRUE(response.body_file.valid()) << label;
            EXPECT_EQ(carried_text(response), carried_text(expected)) << label;
            EXPECT_EQ(header_of(response, "Tessera-Text"), header_of(expected, "Tessera-Text")) << label;
            EXPECT_EQ(response.content_type, expected.content_type) << label;
            EXPECT_TRUE(has_no_store(response)) << label;
        }
    }
    // An empty optional stands for a document that does not exist, the counterpart of a null Json
    // in document_response, and gets the same 204.
    const auto missing = memory_file_response(std::optional<MemoryFileText>(), TextForm::ascii_json);
    EXPECT_EQ(missing.status, 204);
    EXPECT_FALSE(missing.body_file.valid());
    const auto failed = memory_file_response(fail("Failed to read app.json: gone"), TextForm::ascii_json);
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(carried_text(failed), "Failed to read app.json: gone");
}

}  // namespace
}  // namespace tessera::shell
