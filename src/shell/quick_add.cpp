/*
 * Brings the main window to the front and passes a quick add on to the page, as a host event once
 * the page has called takeEarly, and until then as a flag which that call collects.
 */
#include "shell/quick_add.hpp"

#include "shell/host_events.hpp"
#include "shell/hot_key.hpp"

namespace tessera::shell {

namespace {

// One page per process; both flags live on the main thread.
bool page_listening = false;
bool early_request = false;

}  // namespace

bool bring_window_forward(ShellContext& context, guint32 timestamp) {
    GtkWindow* window = context.window(context.config.window.label);
    if (!window) return false;
    gtk_widget_show(GTK_WIDGET(window));
    gtk_window_deiconify(window);
    gtk_window_present_with_time(window, timestamp);
    return true;
}

void quick_add_from_outside(ShellContext& context, guint32 timestamp) {
    if (!bring_window_forward(context, timestamp)) return;
    if (page_listening)
        emit_host_event(context, quick_add_event, nullptr);
    else
        early_request = true;
}

void register_quick_add_capabilities(ShellContext& context) {
    context.dispatcher.register_handler("shell.quickAdd.takeEarly", [](const commands::Json&, commands::Reply reply) {
        page_listening = true;
        // Copied before the flag is cleared, so a second call gets false. Several requests made
        // before the page listens collapse into a single true.
        bool taken = early_request;
        early_request = false;
        reply(commands::Json(taken));
    });
}

}  // namespace tessera::shell
