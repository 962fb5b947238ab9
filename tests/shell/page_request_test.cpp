/*
 * Checks how the text of a page message becomes a command name and its arguments. One table holds
 * messages that parse, the other holds messages that must be refused with an exact error text. The
 * rows share no state, so they can be added or reordered freely.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/logic/page_request.hpp"

namespace tessera::shell {
namespace {

using commands::Json;

TEST(PageRequest, CommandWithItsArgumentsOrNone) {
    struct Case {
        const char* message;
        const char* cmd;
        const char* args;
    };
    // Absent and null args both become an empty object, an unknown key such as extra is ignored,
    // and an empty cmd still parses.
    for (const Case& c : std::vector<Case>{
             {R"({"cmd":"write_app_data","args":{"jsonStr":"{}"},"extra":1})", "write_app_data", R"({"jsonStr":"{}"})"},
             {R"({"cmd":"generate_uuid"})", "generate_uuid", "{}"},
             {R"({"cmd":"generate_uuid","args":null})", "generate_uuid", "{}"},
             {R"({"cmd":""})", "", "{}"},
         }) {
        auto request = parse_page_request(c.message);
        ASSERT_TRUE(request) << c.message << ": " << request.error();
        EXPECT_EQ(request.value().cmd, c.cmd) << c.message;
        EXPECT_EQ(request.value().args, Json::parse(c.args)) << c.message;
    }
}

TEST(PageRequest, MalformedMessagesAreRefusedWithTheirReason) {
    struct Case {
        const char* message;
        const char* failure;
    };
    // A missing or non-string cmd gets the same text as input that is not a JSON object; the args
    // text appears only in rows whose cmd is a string.
    for (const Case& c : std::vector<Case>{
             {R"("text")", "invalid request: expected {cmd, args}"},
             {R"({"args":{}})", "invalid request: expected {cmd, args}"},
             {R"({"cmd":5})", "invalid request: expected {cmd, args}"},
             {"not json", "invalid request: expected {cmd, args}"},
             {"", "invalid request: expected {cmd, args}"},
             {R"({"cmd":"generate_uuid","args":[1]})", "invalid request: args must be an object"},
             {R"({"cmd":"generate_uuid","args":"x"})", "invalid request: args must be an object"},
         }) {
        auto request = parse_page_request(c.message);
        // Stops before error() is read from a request that parsed.
        ASSERT_FALSE(request) << c.message;
        EXPECT_EQ(request.error(), c.failure) << c.message;
    }
}

}  // namespace
}  // namespace tessera::shell
