/*
 * Answers page requests from the embedded files: a linear search for the exact path, then
 * decompression, then the headers. A file that cannot be served gets the same plain 404 as an
 * unknown one.
 */
#include "shell/logic/page_route.hpp"

#include "shell/logic/mime_types.hpp"

namespace tessera::shell {

SchemeResponse not_found_response() {
    SchemeResponse response;
    response.status = 404;
    response.content_type = "text/plain";
    response.body = "not found";
    response.headers.emplace_back("Content-Type", response.content_type);
    return response;
}

SchemeResponse serve_page_file(std::string_view path, std::span<const EmbeddedFile> files, std::string_view policy) {
    // Rewritten before the search so that the content type, too, is derived from the .html name.
    if (path.empty() || path == "/") path = "/index.html";
    for (const auto& file : files) {
        if (file.path != path) continue;
        auto bytes = decompress(file);
        if (!bytes) return not_found_response();
        SchemeResponse response;
        response.content_type = mime_type_for(path);
        response.body = std::move(bytes).value();
        response.headers.emplace_back("Content-Type", response.content_type);
        // The comparison is exact: a type with a charset added would go out without the policy.
        if (response.content_type == "text/html")
            response.headers.emplace_back("Content-Security-Policy", std::string(policy));
        response.headers.emplace_back("Cache-Control", "no-store");
        return response;
    }
    return not_found_response();
}

}  // namespace tessera::shell
