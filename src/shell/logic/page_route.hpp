#pragma once
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/file_descriptor.hpp"
#include "shell/logic/embedded_file.hpp"

namespace tessera::shell {

// What the page scheme answers for one request, independent of the web view.
struct SchemeResponse {
    int status = 200;
    std::string content_type;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // The body instead, when it is a document asked for in a memory file (the page's bridge,
    // see document_route.hpp); `body` is then empty.
    FileDescriptor body_file;
};

// Serves an embedded page file by its URI path ("/" is the index page). HTML carries the
// content security policy; anything not embedded is "not found".
SchemeResponse serve_page_file(std::string_view path, std::span<const EmbeddedFile> files, std::string_view policy);

SchemeResponse not_found_response();

}  // namespace tessera::shell
