#include <gtest/gtest.h>

#include <vector>

#include "shell/logic/document_route.hpp"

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
        auto route = document_route(c.method, c.path);
        ASSERT_TRUE(route.has_value()) << c.path;
        ASSERT_TRUE(*route) << c.path << ": " << route->error();
        EXPECT_EQ(route->value().cmd, c.cmd);
        EXPECT_EQ(route->value().body_is_document, c.body_is_document) << c.path;
    }
}

TEST(DocumentRoute, PageFilesAreNotDocumentPaths) {
    for (const char* path : {"/", "/index.html", "/assets/index.js", "/~host", "/x/~host/read_app_data", ""}) {
        EXPECT_FALSE(document_route("GET", path).has_value()) << path;
    }
}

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

TEST(DocumentRoute, ResponsesKeepNullApartFromEmptyTextAndCarryFailureTexts) {
    struct Case {
        Result<Json> result;
        int status;
        const char* body;
    };
    std::vector<Case> cases;
    cases.push_back({Json("{\n  \"links\": [\"Zoë\"]\n}"), 200, "{\n  \"links\": [\"Zoë\"]\n}"});
    cases.push_back({Json(""), 200, ""});
    cases.push_back({Json(nullptr), 204, ""});
    cases.push_back({fail("Failed to write app data: disk full"), 500, "Failed to write app data: disk full"});
    for (auto& c : cases) {
        auto response = document_response(std::move(c.result));
        EXPECT_EQ(response.status, c.status) << c.body;
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(response.content_type, "text/plain; charset=utf-8");
        bool no_store = false;
        for (const auto& [name, value] : response.headers) no_store |= name == "Cache-Control" && value == "no-store";
        EXPECT_TRUE(no_store) << c.body;
    }
}

}  // namespace
}  // namespace tessera::shell
