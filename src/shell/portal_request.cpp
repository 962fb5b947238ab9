/*
 * Makes portal calls whose real answer comes later as a Response signal on a request object. The
 * path of that object is computed from the connection's name and a token, so the listener is in
 * place before the call goes out. The signal and the method reply may come in either order; a
 * PendingRequest counts both and hands the caller one answer.
 */
#include "shell/portal_request.hpp"

#include <algorithm>
#include <atomic>
#include <memory>

namespace tessera::shell {

namespace {

constexpr const char* request_interface = "org.freedesktop.portal.Request";

// Frees itself when both holders have let go. Signal first: finish takes the count from 2 to 1,
// and on_called takes it to 0. Reply first: on_called leaves 1 for the signal. A failed call drops
// both shares inside on_called, through finish and then its own release.
struct PendingRequest {
    GDBusConnection* connection;
    guint subscription = 0;
    PortalCallback done;
    bool finished = false;
    int holders = 2;  // the Response subscription and the method call

    void release() {
        if (--holders == 0) delete this;
    }
    // The first answer wins. The flag is set before the callback runs, and release comes last
    // because it may delete the object that holds the callback.
    void finish(const PortalResponse& response) {
        if (finished) return;
        finished = true;
        g_dbus_connection_signal_unsubscribe(connection, subscription);
        done(response);
        release();
    }
};

// The bus's own answers when nobody offers the interface at all.
bool means_unavailable(GError* error) {
    static const char* const absent[] = {
        "org.freedesktop.DBus.Error.ServiceUnknown", "org.freedesktop.DBus.Error.NameHasNoOwner",
        "org.freedesktop.DBus.Error.UnknownMethod", "org.freedesktop.DBus.Error.UnknownInterface",
        "org.freedesktop.DBus.Error.UnknownObject"};
    // Null for an error that did not come over the bus, which therefore does not count as
    // unavailable.
    gchar* remote = g_dbus_error_get_remote_error(error);
    bool found = false;
    for (const char* name : absent) found = found || (remote && g_strcmp0(remote, name) == 0);
    g_free(remote);
    return found;
}

void on_response(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                 gpointer data) {
    auto* pending = static_cast<PendingRequest*>(data);
    guint32 code = 2;
    GVariant* results = nullptr;
    g_variant_get(parameters, "(u@a{sv})", &code, &results);
    PortalResponse response;
    response.ok = code == 0;
    // Lent to the callback for the length of the call: the reference is dropped right after
    // finish, so a callback that wants to keep the results must take its own.
    response.results = results;
    if (code == 1) response.failure = "the request was cancelled";
    if (code > 1) response.failure = "the desktop refused the request";
    pending->finish(response);
    g_variant_unref(results);
}

void on_called(GObject* source, GAsyncResult* result, gpointer data) {
    auto* pending = static_cast<PendingRequest*>(data);
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (!reply) {
        PortalResponse response;
        // Asked before the strip below, which removes the remote error's name from the message.
        response.unavailable = means_unavailable(error);
        g_dbus_error_strip_remote_error(error);
        response.failure = error->message;
        g_error_free(error);
        pending->finish(response);
    } else {
        // A good reply only says that the request was accepted; the outcome still comes with the
        // signal.
        g_variant_unref(reply);
    }
    pending->release();
}

}  // namespace

// Unique within the process thanks to the atomic counter; the sender part of the handle path tells
// processes apart.
std::string portal_token() {
    static std::atomic<unsigned> next{0};
    return "tessera" + std::to_string(++next);
}

// For the unique name ":1.42", kind "request" and token "tessera1" the path ends in
// "/request/1_42/tessera1": the colon is dropped and dots become underscores.
std::string portal_handle_path(GDBusConnection* connection, const char* kind, const std::string& token) {
    std::string sender = g_dbus_connection_get_unique_name(connection);
    if (!sender.empty() && sender.front() == ':') sender.erase(0, 1);
    std::replace(sender.begin(), sender.end(), '.', '_');
    return std::string(portal_object_path) + "/" + kind + "/" + sender + "/" + token;
}

// The token must be the handle_token already placed in the parameters. Otherwise the listener
// waits on the wrong path and the answer never reaches the callback.
void call_portal_request(GDBusConnection* connection, const char* interface, const char* method,
                         GVariant* parameters, const std::string& token, PortalCallback done) {
    // Listen before calling: the Response may come before the method's own reply.
    auto* pending = new PendingRequest{connection, 0, std::move(done)};
    std::string path = portal_handle_path(connection, "request", token);
    pending->subscription = g_dbus_connection_signal_subscribe(
        connection, portal_bus_name, request_interface, "Response", path.c_str(), nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, on_response, pending, nullptr);
    // The -1 picks GDBus's default timeout, which covers only the method reply. The wait for the
    // Response has no limit, so a user may take any time over a dialog.
    g_dbus_connection_call(connection, portal_bus_name, portal_object_path, interface, method, parameters, nullptr,
                           G_DBUS_CALL_FLAGS_NONE, -1, nullptr, on_called, pending);
}

// An absent dictionary, an absent member and a member of another type all give an empty string.
// The text is copied before its value is released.
std::string portal_string_member(GVariant* dictionary, const char* name) {
    if (!dictionary) return {};
    GVariant* value = g_variant_lookup_value(dictionary, name, nullptr);
    if (!value) return {};
    std::string text;
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) || g_variant_is_of_type(value, G_VARIANT_TYPE_OBJECT_PATH))
        text = g_variant_get_string(value, nullptr);
    g_variant_unref(value);
    return text;
}

}  // namespace tessera::shell
