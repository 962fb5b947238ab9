/*
 * Turns a page message into a checked command and arguments, reporting bad input as a failure
 * value, not an exception.
 */
#include "shell/logic/page_request.hpp"

namespace tessera::shell {

Result<PageRequest> parse_page_request(std::string_view json_text) {
    using commands::Json;
    // Malformed text becomes a discarded value, which is no object, so it ends in the first
    // failure below.
    Json request = Json::parse(json_text, nullptr, /*allow_exceptions=*/false);
    const auto cmd = request.is_object() ? request.find("cmd") : request.end();
    if (!request.is_object() || cmd == request.end() || !cmd->is_string())
        return fail("invalid request: expected {cmd, args}");
    // Absent and null arguments both become an empty object, which keeps the promise of
    // PageRequest.
    Json args = request.contains("args") ? request["args"] : Json::object();
    if (args.is_null()) args = Json::object();
    if (!args.is_object()) return fail("invalid request: args must be an object");
    return PageRequest{cmd->get<std::string>(), std::move(args)};
}

}  // namespace tessera::shell
