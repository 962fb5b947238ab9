/*
 * Hands an event to the page by running a one-line script in the web view, with name and payload
 * written in as JSON.
 */
#include "shell/host_events.hpp"

#include <string>

namespace tessera::shell {

void emit_host_event(const ShellContext& context, std::string_view name, const commands::Json& payload) {
    if (!context.view) return;
    const char* uri = webkit_web_view_get_uri(context.view);
    if (!uri || !is_page_origin(uri, page_origin)) return;
    using Json = commands::Json;
    // Bytes that are not valid UTF-8 become U+FFFD; the default handler would throw here.
    auto text = [](const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); };
    std::string script = "window.__tesseraEmit && window.__tesseraEmit(" + text(Json(std::string(name))) + ", " +
                         text(payload) + ");";
    webkit_web_view_evaluate_javascript(context.view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace tessera::shell
