/*
 * Relaunches the program, reports its version and passes page events on to the windows. A relaunch
 * starts the new process first and only then arranges for the main window to close, so a failed
 * start leaves the running program open and the page gets the reason.
 */
#include <string>

#include "shell/capabilities/capabilities.hpp"
#include "shell/host_events.hpp"
#include "shell/logic/running_program.hpp"

namespace tessera::shell {

namespace {

using commands::Json;
using commands::Reply;

// Starts this executable again, then ends this process once the reply has gone out.
Result<Json> relaunch(ShellContext& context) {
    std::string executable = running_program().string();
    if (executable.empty()) return fail("Failed to relaunch: cannot find the running program");
    // Only the program itself is passed on; arguments this process was started with are not
    // carried over.
    gchar* argv[] = {executable.data(), nullptr};
    GError* error = nullptr;
    gboolean started = g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error);
    if (!started) {
        std::string reason = error->message;
        g_error_free(error);
        return fail("Failed to relaunch: " + reason);
    }
    // Set only after the new process has started, so a failed relaunch leaves it unchanged.
    context.page_let_go = true;
    // Closing from an idle callback lets the reply returned below go out first. The callback holds
    // its own reference to the window, so the pointer stays valid until it runs, and
    // g_object_unref drops that reference when the source is removed.
    if (GtkWindow* window = context.window(context.config.window.label))
        g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, [](gpointer data) -> gboolean {
            gtk_window_close(GTK_WINDOW(data));
            return G_SOURCE_REMOVE;
        }, g_object_ref(window), g_object_unref);
    return Json(nullptr);
}

}  // namespace

void register_process_capabilities(ShellContext& context) {
    context.dispatcher.register_handler("shell.process.relaunch", [&context](const Json&, Reply reply) {
        reply(relaunch(context));
    });
    context.dispatcher.register_handler("shell.app.version", [&context](const Json&, Reply reply) {
        reply(Json(context.config.identity.version));
    });
}

void register_event_capabilities(ShellContext& context) {
    // The page's own emit for every window: back through the host to each page.
    context.dispatcher.register_handler("shell.event.emit", [&context](const Json& args, Reply reply) {
        auto event = string_member(args, "event", "shell.event.emit");
        if (!event) return reply(fail(event.error()));
        // An event without a payload is sent with null.
        emit_host_event(context, event.value(), args.contains("payload") ? args["payload"] : Json(nullptr));
        reply(Json(nullptr));
    });
}

}  // namespace tessera::shell
