/*
 * Opens an address from the page in the desktop's default application for it, once
 * may_open_with_system has accepted it. A successful reply means the launch went through, not that
 * the application could show the address.
 */
#include <string>

#include "shell/capabilities/capabilities.hpp"
#include "shell/logic/open_pattern.hpp"

namespace tessera::shell {

void register_opener_capabilities(ShellContext& context) {
    using commands::Json;
    context.dispatcher.register_handler("shell.opener.open", [](const Json& args, commands::Reply reply) {
        auto url = string_member(args, "url", "shell.opener.open");
        if (!url) return reply(fail(url.error()));
        // Has to precede the launch, since the desktop picks a handler by the address's scheme.
        if (!may_open_with_system(url.value()))
            return reply(fail("Refused to open " + url.value() + ": the address is not allowed"));
        GError* error = nullptr;
        if (!g_app_info_launch_default_for_uri(url.value().c_str(), nullptr, &error)) {
            std::string reason = error->message;
            g_error_free(error);
            return reply(fail("Failed to open " + url.value() + ": " + reason));
        }
        reply(Json(nullptr));
    });
}

}  // namespace tessera::shell
