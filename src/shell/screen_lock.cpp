/*
 * Turns lock signals from two buses into one host event for the page. The session bus is opened
 * synchronously and watched for screen saver changes. The system bus is opened asynchronously in a
 * chain: on_system_bus asks logind for this process's session, and on_session_found subscribes to
 * that session's Lock signal. A step that fails ends its own branch and leaves the other working.
 * The context is kept as user data by the subscriptions, so it must outlive them.
 */
#include "shell/screen_lock.hpp"

#include <gio/gio.h>
#include <unistd.h>

#include "shell/host_events.hpp"
#include "shell/shell_context.hpp"

namespace tessera::shell {

namespace {

constexpr const char* screen_saver_interfaces[] = {"org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver"};
constexpr const char* logind_name = "org.freedesktop.login1";

void report_locked(ShellContext& context) { emit_host_event(context, screen_locked_event, nullptr); }

// Any session-bus peer may say the screen locked: the bus is the user's own, and the worst a
// false report can do is lock the window.
void on_screen_saver_changed(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                             GVariant* parameters, gpointer data) {
    // A peer can send any signature under this name, and unpacking a mismatched value with
    // g_variant_get is an error, so the type is checked first.
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) return;
    gboolean active = FALSE;
    g_variant_get(parameters, "(b)", &active);
    // False means the screen saver ended; the page is not told about that.
    if (active) report_locked(*static_cast<ShellContext*>(data));
}

void on_session_lock(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*, gpointer data) {
    report_locked(*static_cast<ShellContext*>(data));
}

void watch_session_bus(ShellContext& context) {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return;
    // The null sender and null path match any peer and any object. A desktop that signals on both
    // interfaces causes two events for one lock.
    for (const char* interface : screen_saver_interfaces)
        g_dbus_connection_signal_subscribe(bus, nullptr, interface, "ActiveChanged", nullptr, nullptr,
                                           G_DBUS_SIGNAL_FLAGS_NONE, on_screen_saver_changed, &context, nullptr);
    // The subscriptions keep the connection for the life of the process.
    g_object_unref(bus);
}

// Carries the bus reference from on_system_bus to on_session_found, which releases it and deletes
// this struct whether or not the call succeeded.
struct LogindWatch {
    ShellContext& context;
    GDBusConnection* bus;
};

void on_session_found(GObject* source, GAsyncResult* result, gpointer data) {
    auto* watch = static_cast<LogindWatch*>(data);
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
    if (reply) {
        const gchar* session_path = nullptr;
        // "&o" borrows the path from the reply, so the reply is released after the subscription
        // has been made.
        g_variant_get(reply, "(&o)", &session_path);
        // Only logind itself may lock us: the system bus is shared with every user.
        g_dbus_connection_signal_subscribe(watch->bus, logind_name, "org.freedesktop.login1.Session", "Lock",
                                           session_path, nullptr, G_DBUS_SIGNAL_FLAGS_NONE, on_session_lock,
                                           &watch->context, nullptr);
        g_variant_unref(reply);
    }
    g_object_unref(watch->bus);
    delete watch;
}

void on_system_bus(GObject*, GAsyncResult* result, gpointer data) {
    auto& context = *static_cast<ShellContext*>(data);
    GDBusConnection* bus = g_bus_get_finish(result, nullptr);
    if (!bus) return;
    // Without auto-start, a missing logind makes the call fail instead of launching it. The wait
    // is limited to 3000 milliseconds and does not block the main loop.
    g_dbus_connection_call(bus, logind_name, "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                           "GetSessionByPID", g_variant_new("(u)", static_cast<guint32>(getpid())),
                           G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, 3000, nullptr, on_session_found,
                           new LogindWatch{context, bus});
}

}  // namespace

void watch_screen_lock(ShellContext& context) {
    watch_session_bus(context);
    g_bus_get(G_BUS_TYPE_SYSTEM, nullptr, on_system_bus, &context);
}

}  // namespace tessera::shell
