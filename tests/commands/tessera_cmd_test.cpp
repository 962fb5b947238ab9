/*
 * Drives the built tool as a separate process and checks its exit status and the text on one
 * output stream. Tests build the arguments as JSON text, pass them through run(), then parse what
 * comes back or compare it exactly. The runs share no memory, so a later command sees an earlier
 * one's effect only through what was stored or what the test hands over.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "storage/storage_fixture.hpp"

namespace tessera::testing {
namespace {

using Json = nlohmann::ordered_json;

struct Run {
    int status;
    std::string out;
};

std::string shell_quote(const std::string& text) {
    std::string quoted = "'";
    // Single quotes keep the shell from interpreting anything but cannot contain a single quote,
    // so one closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the real tool in a child shell and captures one of its two output streams.
Run run(const std::string& name, const std::string& args, bool want_stderr) {
    std::string command = std::string(TESSERA_CMD_PATH) + " " + shell_quote(name);
    if (!args.empty()) command += " " + shell_quote(args);
    // The order of the redirections matters: 2>&1 first points standard error at the pipe, then
    // standard output is dropped. The other way round, both would end in /dev/null.
    command += want_stderr ? " 2>&1 >/dev/null" : " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    Run result{-1, ""};
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer;
    while (size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe)) result.out.append(buffer.data(), count);
    const int status = ::pclose(pipe);
    // A run without an exit status gives -1, as a failed popen does, so it cannot pass for the 0,
    // 1 or 2 the tests expect.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class TesseraCmdTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // The child inherits this process's environment, so the address has to be in place before
        // the first run().
        bus_.set("unix:path=" + (root() / "no-bus").string());
    }

private:
    ScopedEnv bus_{"DBUS_SESSION_BUS_ADDRESS"};
};

TEST_F(TesseraCmdTest, WriteThenReadRoundTripsTheDocumentByteForByte) {
    // The uneven spacing, escaped quotes and missing final newline would not survive a parse and
    // re-dump, so equality shows the text itself was kept.
    const std::string document = "{\n  \"profile\": {\"name\": \"Zo\xC3\xAB \\\"Z\\\"\"},\n  \"links\": [ ]\n}";
    auto written = run("write_app_data", Json{{"jsonStr", document}}.dump(), false);
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.out, "null\n");

    auto read = run("read_app_data", "", false);
    ASSERT_EQ(read.status, 0);
    // The tool prints the document as one JSON string, so the parsed output is compared with a
    // string value, not with the document's own structure.
    EXPECT_EQ(Json::parse(read.out), Json(document));
    EXPECT_EQ(read_file(app_json()), document);
}

TEST_F(TesseraCmdTest, KeyAndPasswordRoundTrips) {
    auto info = run("init_encryption_key", "{}", false);
    ASSERT_EQ(info.status, 0) << info.out;
    const Json key_info = Json::parse(info.out);
    // This is a new process, so the key must have outlived the one that made it.
    auto key = run("get_encryption_key", Json{{"keyId", key_info["key_id"]}}.dump(), false);
    ASSERT_EQ(key.status, 0);
    EXPECT_EQ(Json::parse(key.out), key_info["key"]);

    auto hashed = run("hash_password", R"({"password": "pa55 word"})", false);
    ASSERT_EQ(hashed.status, 0);
    const Json hash = Json::parse(hashed.out)["hash"];
    auto verified = run("verify_password", Json{{"password", "pa55 word"}, {"hash", hash}}.dump(), false);
    EXPECT_EQ(verified.status, 0);
    EXPECT_EQ(verified.out, "true\n");
}

TEST_F(TesseraCmdTest, FailuresPrintTheTextOnStandardErrorWithStatusOne) {
    const std::pair<std::string, std::string> cases[] = {
        {"read_App_data", "command read_App_data not found\n"},
        {"write_app_data", "invalid args `jsonStr` for command `write_app_data`: command write_app_data missing required key jsonStr\n"},
    };
    for (const auto& [name, text] : cases) {
        auto failed = run(name, "{}", true);
        EXPECT_EQ(failed.status, 1) << name;
        EXPECT_EQ(failed.out, text);
        // A run captures one stream only, so the command is repeated to look at the other.
        EXPECT_EQ(run(name, "{}", false).out, "") << "nothing on standard output";
    }
    // Arguments that are not JSON end with 2, which keeps them apart from a command that fails
    // with 1.
    EXPECT_EQ(run("read_app_data", "{not json", true).status, 2);
}

}  // namespace
}  // namespace tessera::testing
