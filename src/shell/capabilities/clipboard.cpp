/*
 * Answers the page's plain-text clipboard requests: a read replies from a callback once the text
 * arrives, a write replies before its handler returns.
 */
#include "shell/capabilities/capabilities.hpp"

namespace tessera::shell {

namespace {

using commands::Json;
using commands::Reply;

GtkClipboard* clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

}  // namespace

void register_clipboard_capabilities(ShellContext& context) {
    context.dispatcher.register_handler("shell.clipboard.readText", [](const Json&, Reply reply) {
        // The owner may be another program: the text arrives later.
        auto* pending = new Reply(std::move(reply));
        // The handler returns before the text is there, so the reply lives on the heap; GTK calls
        // back once per request, and that call owns and frees it. A clipboard without text answers
        // null, not an error.
        gtk_clipboard_request_text(clipboard(), [](GtkClipboard*, const gchar* text, gpointer data) {
            auto* reply = static_cast<Reply*>(data);
            (*reply)(text ? Json(std::string(text)) : Json(nullptr));
            delete reply;
        }, pending);
    });
    context.dispatcher.register_handler("shell.clipboard.writeText", [](const Json& args, Reply reply) {
        auto text = string_member(args, "text", "shell.clipboard.writeText");
        if (!text) return reply(fail(text.error()));
        gtk_clipboard_set_text(clipboard(), text.value().c_str(), static_cast<gint>(text.value().size()));
        // Offers the text to a clipboard manager, so that it can remain available after this
        // program exits.
        gtk_clipboard_store(clipboard());
        reply(Json(nullptr));
    });
}

}  // namespace tessera::shell
