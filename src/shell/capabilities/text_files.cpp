/*
 * Handles the page's request to write a text file: it takes the path and contents from the JSON
 * arguments, checks that the path may be written, writes it through GLib and replies with null or
 * a failure text. The handler keeps a reference to the context, which must outlive the
 * dispatcher's use of it.
 */
#include <cerrno>
#include <cstring>
#include <string>

#include "shell/capabilities/capabilities.hpp"

namespace tessera::shell {

namespace {

using commands::Json;
using commands::Reply;

Result<Json> write_text_file(ShellContext& context, const Json& args) {
    const char* name = "shell.fs.writeTextFile";
    auto path_text = string_member(args, "path", name);
    if (!path_text) return fail(path_text.error());
    auto contents = string_member(args, "contents", name);
    if (!contents) return fail(contents.error());

    auto path = normalise_path(path_text.value());
    if (!path) return fail("Failed to write " + path_text.value() + ": " + path.error());
    // Erasing is the check itself, so a grant is spent by one attempt, even if the write below
    // then fails.
    bool granted = context.granted_paths.erase(path.value()) > 0;
    if (!granted && !context.file_scope.allows(path.value()))
        return fail("Failed to write " + path_text.value() + ": the path is outside the allowed folders");

    GError* error = nullptr;
    // The explicit length keeps zero bytes inside the contents from ending the text early.
    if (!g_file_set_contents(path.value().c_str(), contents.value().data(), static_cast<gssize>(contents.value().size()), &error)) {
        std::string reason = error->message;
        g_error_free(error);
        return fail("Failed to write " + path.value().string() + ": " + reason);
    }
    return Json(nullptr);
}

}  // namespace

void register_file_capabilities(ShellContext& context) {
    context.dispatcher.register_handler("shell.fs.writeTextFile", [&context](const Json& args, Reply reply) {
        reply(write_text_file(context, args));
    });
}

}  // namespace tessera::shell
