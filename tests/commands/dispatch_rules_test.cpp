/*
 * Drives the command dispatcher and pins its replies and failure texts to the exact wording. The
 * argument tests send a name and a JSON value through `call`, which returns the answer directly.
 * The two document tests take the answer of `call` as the reference and require an upload in
 * pieces, or a read into a memory file, to agree with it. Effects are checked on disk as well as
 * in the replies, so the tests rely on a data folder that starts without documents. The last test
 * registers handlers of its own and uses `dispatch` to observe a late reply.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "commands/dispatcher.hpp"
#include "storage/atomic_replace.hpp"
#include "storage/storage_fixture.hpp"

namespace tessera::testing {
namespace {

using commands::Json;

// GoogleTest builds a new fixture object for every test, so handlers registered on `dispatcher` in
// one test are gone in the next. The base class is constructed before the member, so the storage
// set-up in its constructor, if any, precedes the dispatcher.
class DispatchRulesTest : public StorageTest {
protected:
    Result<Json> call(const std::string& name, const Json& args = Json::object()) const {
        return dispatcher.call(name, args);
    }
    commands::Dispatcher dispatcher;
};

TEST_F(DispatchRulesTest, UnknownNamesAreNotFoundAsSent) {
    // The lookup is exact: another case, a space at either end or camel case makes a different
    // name. The dotted name has the form of a capability, and without a registered handler it
    // fails like the others. The error repeats the name untrimmed, so the empty name leaves two
    // spaces in a row in the text.
    for (const std::string name : {"Read_app_data", "READ_APP_DATA", "read_app_data ", " read_app_data", "readAppData",
                                   "", "shell.clipboard.readText"}) {
        auto reply = call(name);
        ASSERT_FALSE(reply) << name;
        EXPECT_EQ(reply.error(), "command " + name + " not found");
    }
}

// Every argument is named and read in the listed order: with the first i given, the
// (i+1)-th is the one reported missing.
TEST_F(DispatchRulesTest, ArgumentsAreTakenByNameInTheListedOrder) {
    const std::pair<std::string, std::vector<std::string>> table[] = {
        {"write_app_data", {"jsonStr"}},
        {"write_secrets_data", {"jsonStr"}},
        {"hash_password", {"password"}},
        {"verify_password", {"password", "hash"}},
        {"encrypt_value", {"plaintext", "key"}},
        {"decrypt_value", {"ciphertext", "nonce", "key"}},
        {"get_encryption_key", {"keyId"}},
        {"save_file_bytes", {"path", "base64Data"}},
        {"file_exists", {"path"}},
        {"delete_file", {"path"}},
        {"read_file_base64", {"path"}},
        {"verify_system_auth", {"password"}},
    };
    for (const auto& [name, arguments] : table) {
        // Starts empty and grows by one argument a round. For decrypt_value the rounds send {},
        // then ciphertext, then ciphertext and nonce, and expect ciphertext, nonce and key to be
        // reported in turn.
        Json args = Json::object();
        for (const auto& argument : arguments) {
            auto reply = call(name, args);
            ASSERT_FALSE(reply) << name;
            EXPECT_EQ(reply.error(), "invalid args `" + argument + "` for command `" + name + "`: command " + name +
                                         " missing required key " + argument);
            // The value is a mere placeholder, as a missing argument is reported before its
            // content matters. The last argument is added after the last call, so no command here
            // ever receives its full set and delete_file or save_file_bytes never acts on "x".
            args[argument] = "x";
        }
    }
}

TEST_F(DispatchRulesTest, ArgumentsThatAreNotStringsAreRefusedBeforeTheCommandRuns) {
    // Integers and fractions share the type name "number". The array and object are built with the
    // named factories because nlohmann's brace lists may turn into either one, depending on their
    // content.
    const std::pair<Json, std::string> cases[] = {
        {Json(5), "number"},        {Json(1.5), "number"},         {Json(nullptr), "null"},
        {Json(true), "boolean"},    {Json::array({"{}"}), "array"}, {Json::object({{"a", 1}}), "object"},
    };
    for (const auto& [value, type] : cases) {
        auto reply = call("write_app_data", {{"jsonStr", value}});
        ASSERT_FALSE(reply) << value;
        EXPECT_EQ(reply.error(),
                  "invalid args `jsonStr` for command `write_app_data`: invalid type: " + type + ", expected a string");
    }
    // The folder itself must be absent, not just the document: a refused argument may not even
    // cause the storage directories to be created.
    EXPECT_FALSE(std::filesystem::exists(data_folder())) << "nothing was written";
}

TEST_F(DispatchRulesTest, TheFirstFailingArgumentDecides) {
    struct Case {
        std::string name;
        Json args;
        std::string error;
    };
    // An argument is looked up and type-checked before the next one is looked at. So a missing
    // ciphertext hides the wrong types after it, a wrongly typed ciphertext hides the missing
    // nonce and key, and a missing path hides a base64Data that could not be decoded.
    const Case cases[] = {
        {"decrypt_value", {{"nonce", 1}, {"key", 2}},
         "invalid args `ciphertext` for command `decrypt_value`: command decrypt_value missing required key ciphertext"},
        {"decrypt_value", {{"ciphertext", 1}},
         "invalid args `ciphertext` for command `decrypt_value`: invalid type: number, expected a string"},
        {"decrypt_value", {{"ciphertext", "c"}, {"nonce", false}},
         "invalid args `nonce` for command `decrypt_value`: invalid type: boolean, expected a string"},
        {"save_file_bytes", {{"base64Data", "*"}},
         "invalid args `path` for command `save_file_bytes`: command save_file_bytes missing required key path"},
    };
    for (const auto& [name, args, error] : cases) {
        auto reply = call(name, args);
        ASSERT_FALSE(reply) << args;
        EXPECT_EQ(reply.error(), error);
    }
}

TEST_F(DispatchRulesTest, AnArgumentObjectThatIsNoObjectMissesEveryKey) {
    // The plain string equals the wanted key and the array holds a valid document text, yet
    // neither counts as having the member. The failure must be the ordinary missing-key text, not
    // a JSON library exception.
    for (const Json& args : {Json(nullptr), Json::array({"{}"}), Json("jsonStr")}) {
        auto reply = call("write_app_data", args);
        ASSERT_FALSE(reply);
        EXPECT_EQ(reply.error(),
                  "invalid args `jsonStr` for command `write_app_data`: command write_app_data missing required key jsonStr");
    }
}

TEST_F(DispatchRulesTest, ExtraMembersAreIgnored) {
    // "JsonStr" differs from the real key in case alone and holds a number. If keys were matched
    // loosely, this call would fail with a type error instead of writing "[1]".
    auto written = call("write_app_data", {{"jsonStr", "[1]"}, {"JsonStr", 5}, {"extra", {{"deep", true}}}});
    ASSERT_TRUE(written) << written.error();
    EXPECT_TRUE(written.value().is_null());
    EXPECT_EQ(read_file(app_json()), "[1]");
    auto uuid = call("generate_uuid", {{"unused", 1}});
    ASSERT_TRUE(uuid);
    EXPECT_TRUE(uuid.value().is_string());
}

TEST_F(DispatchRulesTest, StorageRepliesAreEncodedAsListed) {
    // A command without arguments accepts null in place of an object.
    auto created = call("init_app_dirs", nullptr);
    ASSERT_TRUE(created) << created.error();
    EXPECT_EQ(created.value(), Json(data_folder().string()));
    EXPECT_EQ(call("get_app_data_dir").value(), Json(data_folder().string()));

    // A document that does not exist yet reads as null, which is a success and not a failure.
    EXPECT_TRUE(call("read_app_data").value().is_null());
    EXPECT_TRUE(call("read_secrets_data").value().is_null());
    const std::string document = "{\n  \"settings\": {\"theme\": \"dark\"}\n}";
    EXPECT_TRUE(call("write_secrets_data", {{"jsonStr", document}}).value().is_null());
    // The reply is a JSON string holding the text with its line breaks and spaces, not the parsed
    // object, so the stored layout survives the round trip.
    EXPECT_EQ(call("read_secrets_data").value(), Json(document));

    const std::string picture = (data_folder() / "images" / "links" / "a.png").string();
    EXPECT_EQ(call("file_exists", {{"path", picture}}).value(), Json(false));
    EXPECT_TRUE(call("read_file_base64", {{"path", picture}}).value().is_null());
    EXPECT_TRUE(call("save_file_bytes", {{"path", picture}, {"base64Data", "iVBORw=="}}).value().is_null());
    EXPECT_EQ(call("file_exists", {{"path", picture}}).value(), Json(true));
    EXPECT_EQ(call("read_file_base64", {{"path", picture}}).value(), Json("iVBORw=="));
    EXPECT_TRUE(call("delete_file", {{"path", picture}}).value().is_null());

    // One padding character is missing: the eight characters saved above decode to four bytes,
    // while seven cannot form whole groups of four.
    auto invalid = call("save_file_bytes", {{"path", picture}, {"base64Data", "iVBORw="}});
    ASSERT_FALSE(invalid);
    EXPECT_EQ(invalid.error(), "Invalid base64 data: invalid length 7: not a multiple of 4");
    auto bad_json = call("write_app_data", {{"jsonStr", "{"}});
    ASSERT_FALSE(bad_json);
    // The parser meets the end of input just after the single brace, hence column 2. Only the
    // beginning is compared, which leaves the rest of the parser's message free.
    EXPECT_TRUE(bad_json.error().starts_with("Invalid JSON: parse error at line 1, column 2")) << bad_json.error();

    EXPECT_TRUE(call("reset_all_data").value().is_null());
    EXPECT_TRUE(call("read_secrets_data").value().is_null());
}

// A text uploaded in pieces is answered and stored as the same text in the arguments, however
// it is cut, the texts that only the full check can judge included.
TEST_F(DispatchRulesTest, ADocumentUploadedInPiecesIsWrittenAsThroughTheArguments) {
    // The text with an embedded NUL needs its length of 7 spelled out, or the string would end
    // after "[1]" and be valid JSON.
    const std::string texts[] = {
        "{\n  \"links\": [\"caf\u00e9 \xC3\xA9\", 12, -0.5, true, null]\n}",
        "{", "[1] [2]", "", "  ", std::string("[1]\0[2]", 7), "[1,]",
        // yajl takes these; the full check decides.
        "\xEF\xBB\xBF[1]", "[1e400]", "[1e-400]", "[\"\\ud83d\\ude00\"]", "[\"\\udc00\"]", "[\v1]",
        "[\"\xC0\x80\"]", "[\"\xED\xA0\x80\"]", "[\"\xE2\x82\"]",
    };
    const std::pair<std::string, std::filesystem::path> documents[] = {{"write_app_data", app_json()},
                                                                       {"write_secrets_data", secrets_json()}};
    for (const auto& [name, file] : documents) {
        for (const auto& text : texts) {
            // Cuts at 0 and at the full size make one piece empty. The others can fall inside a
            // character: cut 1 splits the byte order mark, and half of the six-byte text with C0
            // 80 separates those two bytes.
            for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, text.size() / 2, text.size()}) {
                SCOPED_TRACE(name + " " + text + " cut at " + std::to_string(cut));
                const auto expected = call(name, {{"jsonStr", text}});
                // Resets the file after the reference call, which may have written `text` already.
                // Without this, an upload that stored nothing would still pass, and a refused
                // upload could not be seen to leave the old content alone.
                ASSERT_TRUE(call(name, {{"jsonStr", "0"}}));
                auto upload = dispatcher.begin_document_upload(name);
                ASSERT_TRUE(upload) << upload.error();
                const auto head = std::make_shared<std::string>(text.substr(0, std::min(cut, text.size())));
                const auto tail = std::make_shared<std::string>(text.substr(head->size()));
                upload.value()->add(*head, head);
                upload.value()->add(*tail, tail);
                const auto answer = upload.value()->finish();
                EXPECT_EQ(answer.ok(), expected.ok());
                if (!expected && !answer) {
                    EXPECT_EQ(answer.error(), expected.error());
                }
                EXPECT_EQ(read_file(file), expected ? text : "0");
                // Holds after a refused upload too: the temporary file beside the document must be
                // gone either way.
                EXPECT_FALSE(std::filesystem::exists(storage::temp_path_for(file)));
            }
        }
    }
    auto refused = dispatcher.begin_document_upload("read_app_data");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "command read_app_data takes no document text");
}

// A read answered in a memory file answers what the same read through `dispatch` answers, and
// keeps a copy of a document that is not JSON as that read does.
TEST_F(DispatchRulesTest, ADocumentReadInAMemoryFileAnswersAsThroughDispatch) {
    const auto read_in_file = [this](const std::string& name) {
        // Three layers tell the outcomes apart: the outer optional stays empty if the callback has
        // not run when the dispatcher returns, the Result carries a failure, and the inner
        // optional is empty for a document that does not exist.
        std::optional<Result<std::optional<std::string>>> answer;
        dispatcher.dispatch_document_read(name, [&answer](const Result<std::optional<MemoryFileText>>& read) {
            if (!read) {
                answer.emplace(fail(read.error()));
            } else if (!read.value()) {
                answer.emplace(std::optional<std::string>());
            } else {
                // Copies the bytes out inside the callback, so the returned answer does not depend
                // on the lifetime of the memory file.
                answer.emplace(std::optional<std::string>(std::string(read.value()->text.bytes())));
            }
        });
        return answer;
    };
    const std::string texts[] = {"{\n  \"links\": []\n}", "", "not json {", "bad \xC3 utf-8"};
    const std::pair<std::string, std::filesystem::path> documents[] = {{"read_app_data", app_json()},
                                                                       {"read_secrets_data", secrets_json()}};
    for (const auto& [name, file] : documents) {
        auto missing = read_in_file(name);
        ASSERT_TRUE(missing && *missing);
        EXPECT_FALSE(missing->value()) << name;
        for (const auto& text : texts) {
            write_file(file, text);
            const auto expected = call(name);
            const auto answer = read_in_file(name);
            ASSERT_TRUE(answer) << name;
            ASSERT_EQ(answer->ok(), expected.ok()) << name << " " << text;
            if (expected) {
                EXPECT_EQ(Json(*answer->value()), expected.value()) << name;
            } else {
                EXPECT_EQ(answer->error(), expected.error());
            }
        }
        // Both reads met the same broken text: one copy of it is kept.
        std::size_t copies = 0;
        // Adds 1 for a name in the document's folder that begins with its file name and
        // ".corrupt-", else 0.
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            copies += entry.path().filename().string().starts_with(file.filename().string() + ".corrupt-");
        EXPECT_EQ(copies, 1u) << name;
        // A document that cannot be read fails with the same reason.
        std::filesystem::remove(file);
        // A directory in the document's place makes reading fail even for root, whom permission
        // bits would not stop.
        std::filesystem::create_directory(file);
        const auto unreadable = read_in_file(name);
        ASSERT_TRUE(unreadable && !*unreadable) << name;
        EXPECT_EQ(unreadable->error(), call(name).error());
        EXPECT_EQ(unreadable->error(), "Failed to read " + file.string() + ": Is a directory");
    }
    auto refused = read_in_file("write_app_data");
    // The refusal arrives through the callback like any other answer.
    ASSERT_TRUE(refused && !*refused);
    EXPECT_EQ(refused->error(), "command write_app_data answers no document text");
}

TEST_F(DispatchRulesTest, CapabilitiesAreRegisteredBesideTheHostCommandsNeverOverThem) {
    std::vector<Json> received;
    // The handlers stay in `dispatcher` with references to locals of this test body, so they must
    // not be called once it ends.
    EXPECT_TRUE(dispatcher.register_handler("shell.app.version", [&received](const Json& args, const commands::Reply& reply) {
        received.push_back(args);
        reply(Json("1.4.2"));
    }));
    EXPECT_FALSE(dispatcher.register_handler("read_app_data", [](const Json&, const commands::Reply& reply) {
        reply(Json("hijacked"));
    }));

    auto version = call("shell.app.version", {{"a", 1}});
    ASSERT_TRUE(version);
    EXPECT_EQ(version.value(), Json("1.4.2"));
    EXPECT_EQ(received, std::vector<Json>{Json({{"a", 1}})});
    // Null is the built-in answer for an absent document; "hijacked" here would mean the rejected
    // handler had taken over.
    EXPECT_TRUE(call("read_app_data").value().is_null());

    // A capability may answer later (a dialog, the network); dispatch hands the reply over then.
    commands::Reply pending;
    // Takes the reply by value so that it can be moved out and outlive the handler call.
    ASSERT_TRUE(dispatcher.register_handler("shell.dialog.save", [&pending](const Json&, commands::Reply reply) {
        pending = std::move(reply);
    }));
    std::optional<Result<Json>> answer;
    dispatcher.dispatch("shell.dialog.save", Json::object(), [&answer](Result<Json> result) { answer.emplace(std::move(result)); });
    EXPECT_FALSE(answer.has_value());
    pending(Json("/home/me/export.json"));
    ASSERT_TRUE(answer && *answer);
    EXPECT_EQ(answer->value(), Json("/home/me/export.json"));
}

}  // namespace
}  // namespace tessera::testing
